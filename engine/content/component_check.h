#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_json.h"
#include "engine/content/object_outline.h"
#include "engine/content/type_registry.h"

namespace engine {

// What a check added by the layers above the engine sees of one component of a checked
// tree: the fields content gives it and the objects around it, before anything is built.
// Such checks find what the engine cannot know, like a binding's property name that its
// view model lacks.
class ComponentCheckContext {
 public:
  struct Tree {
    const TypeRegistry& registry;
    const std::vector<OutlineNode>& roots;
    std::string file;
  };

  ComponentCheckContext(const Tree& tree, ObjectIndexPath origin,
                        std::vector<const OutlineNode*> chain, const OutlineComponent& component,
                        std::vector<ContentError>& errors);

  const TypeRegistry& Registry() const { return tree_.registry; }
  const OutlineComponent& Component() const { return component_; }
  const TypeEntry& Entry() const { return *component_.entry; }
  // The value content gives the field, or null.
  const Json* Field(std::string_view name) const;
  // The field as a text, or empty when it is missing or not a text.
  std::string Text(std::string_view name) const;

  const OutlineNode& Object() const { return *chain_.back(); }
  // The first component whose class `accepts`, on the object itself or on it and its
  // ancestors (nearest first), as a search at run time finds it.
  using Accepts = bool (*)(const TypeEntry&);
  const OutlineComponent* OnObject(Accepts accepts) const;
  const OutlineComponent* InParents(Accepts accepts) const;
  // The object a reference value names: relative ones always, root paths when the field
  // was written in this file (inside a template they start at the template's root).
  const OutlineNode* Referenced(std::string_view field) const;
  // The first component of `node` whose class `accepts`.
  static const OutlineComponent* ComponentOf(const OutlineNode& node, Accepts accepts);
  // "Root/Child" of the object that holds `component` (found among the object's chain).
  std::string OwnerPath(const OutlineComponent& component) const;

  // Reports a problem with a field where it is written; errors reported before are not
  // repeated.
  void Error(std::string_view field, std::string problem) const;
  std::size_t ErrorCount() const { return errorCount_; }
  // Where the field's value is written: where an instance set it, or with the component.
  const ContentSpot& SpotOf(std::string_view field) const;

 private:
  const Tree& tree_;
  ObjectIndexPath origin_;
  std::vector<const OutlineNode*> chain_;  // root first, the object last
  const OutlineComponent& component_;
  std::vector<ContentError>& errors_;
  mutable std::size_t errorCount_ = 0;
};

// Runs every check of the registry on every component of a checked tree; the number of
// problems found.
std::size_t RunComponentChecks(const ComponentCheckContext::Tree& tree,
                               std::vector<ContentError>& errors);

}  // namespace engine
