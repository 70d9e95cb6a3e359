#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TypeEntry;

// The shape of an object tree while its file is checked: names, component types and
// children, enough to tell whether a reference names something.
struct OutlineNode {
  std::string name;
  std::vector<const TypeEntry*> components;
  std::vector<OutlineNode> children;
};

// Path lookup shared by outlines and built objects: the first segment names a root, each
// following one the first child of that name.
template <class Node, class NameOf, class ChildOf>
Node* FindNodeByPath(const std::vector<Node*>& roots, std::string_view path, NameOf nameOf,
                     ChildOf childNamed) {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  Node* current = nullptr;
  for (Node* root : roots) {
    if (nameOf(*root) == head) {
      current = root;
      break;
    }
  }
  path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  while (current != nullptr && !path.empty()) {
    const std::size_t next = path.find('/');
    current = childNamed(*current, path.substr(0, next));
    path = next == std::string_view::npos ? std::string_view{} : path.substr(next + 1);
  }
  return current;
}

const OutlineNode* FindOutline(const std::vector<OutlineNode>& roots, std::string_view path);

class TypeRegistry;
struct ComponentTest;
// Whether a component of registered class `entry` answers a reference that names the
// class `named` (any class when null) for a field that takes `test`.
bool AcceptsComponent(const TypeRegistry& registry, const TypeEntry& entry, const TypeEntry* named,
                      const ComponentTest& test);

}  // namespace engine
