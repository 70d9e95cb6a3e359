/*
 * Runs the registered component checks over the outline of an object tree before it is built.
 * RunComponentChecks walks each root depth first and gives every check a context with the
 * component, its object and the object's ancestors. A check reads fields and looks around through
 * that context and reports through Error, which adds to the shared error list and counts for the
 * context; the walk sums those counts.
 */
#include "engine/content/component_check.h"

#include <algorithm>

#include "engine/content/type_registry.h"

namespace engine {
namespace {

std::string JoinedPath(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
  return out;
}

void VisitForChecks(const ComponentCheckContext::Tree& tree, const OutlineNode& node, ObjectIndexPath& at,
           std::vector<const OutlineNode*>& chain, std::vector<ContentError>& errors,
           std::size_t& count) {
  // `chain` and `at` describe the same place, as nodes and as child indices; each push has its
  // pop, so siblings start from the same state.
  chain.push_back(&node);
  for (const auto& component : node.components) {
    for (const auto& check : tree.registry.ComponentChecks()) {
      const ComponentCheckContext ctx(tree, at, chain, component, errors);
      check(ctx);
      // Counts repeated problems too, so the sum can be larger than the number of errors added to
      // the list.
      count += ctx.ErrorCount();
    }
  }
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    at.push_back(i);
    VisitForChecks(tree, node.children[i], at, chain, errors, count);
    at.pop_back();
  }
  chain.pop_back();
}

}  // namespace

// The origin and chain are copies, but the tree, component and error list are held by reference
// and must outlive the context.
ComponentCheckContext::ComponentCheckContext(const Tree& tree, ObjectIndexPath origin,
                                             std::vector<const OutlineNode*> chain,
                                             const OutlineComponent& component,
                                             std::vector<ContentError>& errors)
    : tree_(tree),
      origin_(std::move(origin)),
      chain_(std::move(chain)),
      component_(component),
      errors_(errors) {}

const Json* ComponentCheckContext::Field(std::string_view name) const {
  const Json& fields = component_.fields;
  if (!fields.is_object()) return nullptr;
  const auto it = fields.find(name);
  // A field written as null gives a pointer to a JSON null, unlike a missing one, which gives no
  // pointer.
  return it != fields.end() ? &*it : nullptr;
}

std::string ComponentCheckContext::Text(std::string_view name) const {
  const Json* value = Field(name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

const OutlineComponent* ComponentCheckContext::ComponentOf(const OutlineNode& node,
                                                           Accepts accepts) {
  for (const auto& c : node.components) {
    if (c.entry != nullptr && accepts(*c.entry)) return &c;
  }
  return nullptr;
}

const OutlineComponent* ComponentCheckContext::OnObject(Accepts accepts) const {
  return ComponentOf(Object(), accepts);
}

const OutlineComponent* ComponentCheckContext::InParents(Accepts accepts) const {
  // The object itself is last in the chain, so it is searched first and the root last.
  for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
    if (const OutlineComponent* found = ComponentOf(**it, accepts)) return found;
  }
  return nullptr;
}

const OutlineNode* ComponentCheckContext::Referenced(std::string_view field) const {
  const Json* value = Field(field);
  if (value == nullptr || !value->is_object()) return nullptr;
  const auto ref = value->find("ref");
  if (ref == value->end() || !ref->is_string()) return nullptr;
  const std::string path = ref->get<std::string>();
  // A root path written in another file counts from that file's root, so looking it up in this
  // tree could hit the wrong object.
  if (!IsRelativeRef(path) && SpotOf(field).file != tree_.file) return nullptr;
  return FindOutline(tree_.roots, origin_, path);
}

std::string ComponentCheckContext::OwnerPath(const OutlineComponent& component) const {
  std::string path;
  for (const OutlineNode* node : chain_) {
    path += (path.empty() ? "" : "/") + node->name;
    for (const auto& c : node->components) {
      // Compared by address, as two components can have equal content. With the chain Root, Panel,
      // Label, a component on Panel gives "Root/Panel"; one not found gives the object's full
      // path.
      if (&c == &component) return path;
    }
  }
  return path;
}

const ContentSpot& ComponentCheckContext::SpotOf(std::string_view field) const {
  const auto it = component_.fieldSpots.find(std::string(field));
  return it != component_.fieldSpots.end() ? it->second : component_.at;
}

void ComponentCheckContext::Error(std::string_view field, std::string problem) const {
  const auto spotted = component_.fieldSpots.find(std::string(field));
  ContentError error;
  if (spotted != component_.fieldSpots.end()) {
    error = ContentError{spotted->second.file, JoinedPath(spotted->second.path), std::move(problem)};
  } else {
    // Without a spot of its own the field is placed under its component: "objects/0/components/2"
    // and "speed" give "objects/0/components/2/speed". An empty field name points at the
    // component.
    std::vector<std::string> path = component_.at.path;
    if (!field.empty()) path.emplace_back(field);
    error = ContentError{component_.at.file, JoinedPath(path), std::move(problem)};
  }
  // Counted before the search for duplicates, so a check that repeats a known problem still counts
  // as failing.
  ++errorCount_;
  const bool seen = std::any_of(errors_.begin(), errors_.end(), [&](const ContentError& e) {
    return e.file == error.file && e.path == error.path && e.problem == error.problem;
  });
  if (!seen) errors_.push_back(std::move(error));
}

std::size_t RunComponentChecks(const ComponentCheckContext::Tree& tree,
                               std::vector<ContentError>& errors) {
  std::size_t count = 0;
  if (tree.registry.ComponentChecks().empty()) return count;
  ObjectIndexPath at;
  std::vector<const OutlineNode*> chain;
  for (std::size_t i = 0; i < tree.roots.size(); ++i) {
    // Each root starts again with a path of one index.
    at.assign(1, i);
    VisitForChecks(tree, tree.roots[i], at, chain, errors, count);
  }
  return count;
}

}  // namespace engine
