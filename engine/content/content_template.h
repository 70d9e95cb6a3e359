#pragma once

#include <memory>
#include <string>

#include "engine/content/object_tree.h"
#include "engine/objects/template.h"

namespace engine {

class ContentLibrary;

// A template file of a content library: a single object tree, built anew for every
// instance, so instances share nothing but the assets they reference.
class ContentTemplate final : public Template {
 public:
  // Named after the file's stem.
  ContentTemplate(const ContentLibrary& library, std::string file, ObjectTree tree);

  const std::string& File() const { return tree_.File(); }
  const ObjectTree& Tree() const { return tree_; }
  std::unique_ptr<GameObject> Build(World& world) const override;

 private:
  const ContentLibrary& library_;
  ObjectTree tree_;
};

}  // namespace engine
