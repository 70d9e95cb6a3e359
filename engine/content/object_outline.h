#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_json.h"

namespace engine {

struct TypeEntry;

// A place in a content file, for messages.
struct ContentSpot {
  std::string file;
  std::vector<std::string> path;
};

// One component of an outline: its class and the fields content gives it, with the
// overrides of every instance around it applied.
struct OutlineComponent {
  const TypeEntry* entry = nullptr;
  Json fields;
  ContentSpot at;                                 // where the component is written
  std::map<std::string, ContentSpot> fieldSpots;  // fields an instance set, and where
};

// The shape of an object tree while its file is checked: names, components and children,
// enough to tell whether a reference names something and what it will find.
struct OutlineNode {
  std::string name;
  std::vector<OutlineComponent> components;
  std::vector<OutlineNode> children;
};

// Where a reference starts: the referring object, as child indices from the file's roots
// (the first index picks the root).
using ObjectIndexPath = std::vector<std::size_t>;

// "./Hitbox", "../Counter", "." and ".." are relative to the referring object; any other
// path starts with the name of one of the file's roots.
inline bool IsRelativeRef(std::string_view path) {
  return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

// Path lookup shared by outlines and built objects. A root path's first segment names a
// root, each following one the first child of that name; a relative path starts at
// `origin` and may step up with "..", from a root to the file's roots. Null when nothing is
// there.
template <class Node, class NameOf, class ChildNamed, class ChildAt>
Node* FindNodeByPath(const std::vector<Node*>& roots, const ObjectIndexPath& origin,
                     std::string_view path, NameOf nameOf, ChildNamed childNamed, ChildAt childAt) {
  std::vector<Node*> chain;
  if (IsRelativeRef(path)) {
    for (std::size_t i = 0; i < origin.size(); ++i) {
      if (i == 0) {
        if (origin[0] >= roots.size()) return nullptr;
        chain.push_back(roots[origin[0]]);
      } else {
        chain.push_back(childAt(*chain.back(), origin[i]));
      }
      if (chain.back() == nullptr) return nullptr;
    }
  }
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment == "..") {
      if (chain.empty()) return nullptr;
      chain.pop_back();
    } else if (segment != "." || chain.empty()) {
      Node* next = nullptr;
      if (chain.empty()) {
        for (Node* root : roots) {
          if (nameOf(*root) == segment) {
            next = root;
            break;
          }
        }
      } else {
        next = childNamed(*chain.back(), segment);
      }
      if (next == nullptr) return nullptr;
      chain.push_back(next);
    }
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return chain.empty() ? nullptr : chain.back();
}

const OutlineNode* FindOutline(const std::vector<OutlineNode>& roots, const ObjectIndexPath& origin,
                               std::string_view path);

class TypeRegistry;
struct ComponentTest;
// Whether a component of registered class `entry` answers a reference that names the
// class `named` (any class when null) for a field that takes `test`.
bool AcceptsComponent(const TypeRegistry& registry, const TypeEntry& entry, const TypeEntry* named,
                      const ComponentTest& test);

}  // namespace engine
