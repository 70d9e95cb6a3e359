#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_json.h"
#include "engine/content/object_outline.h"

namespace engine {

class ContentLibrary;
class DecodeContext;
class GameObject;
class RefResolver;
class TypeRegistry;
class World;

// What checking a tree needs from the files around it.
class ObjectTreeEnv {
 public:
  virtual ~ObjectTreeEnv() = default;
  // The root outline of the template `file` (in normal form), checked first if need be;
  // nullptr with the problem reported when it cannot be used.
  virtual const OutlineNode* TemplateOutline(const std::string& file, DecodeContext& ctx) = 0;
  // Resolves references of the file whose objects are outlined by `roots`.
  virtual std::unique_ptr<RefResolver> MakeResolver(const std::vector<OutlineNode>& roots) = 0;
};

// The object tree of one scene or template file. Each object is
//   {"name": ..., "active": ..., "position": [x,y,z], "rotation": [x,y,z] (degrees),
//    "scale": [x,y,z], "layer": n, "components": [...], "children": [...]}
// or an instance of a template with the same keys, which change what the template made:
//   {"template": "path.json", "name": ..., "position": ...,
//    "components": {"Type": {fields}, "Type#1": {fields}},   the n-th Type of the root
//    "children": {"Part/Path": {the same keys}, ".": {...}}}  parts below the root, by names
// where "components" and "children" written as arrays add to the object instead. A
// component is {"type": "RegisteredName", "enabled": bool, <fields>...}. References to
// objects are root paths of the file ("Kitchen/Oven") or start at the referring object
// ("./Hitbox", "../Counter").
class ObjectTree {
 public:
  struct Root {
    Json json;                      // the object as its file writes it
    std::vector<std::string> path;  // json path of the object inside its file
  };

  ObjectTree(std::string file, std::vector<Root> roots);

  const std::string& File() const { return file_; }
  std::size_t RootCount() const { return roots_.size(); }

  // Checks every object, component and reference, then runs the registry's component
  // checks; the outline when all is well.
  std::optional<std::vector<OutlineNode>> Check(const TypeRegistry& registry, ObjectTreeEnv& env,
                                                std::vector<ContentError>& errors) const;

  // Builds the roots, components configured and references set; no lifecycle step runs.
  // Only for trees that passed Check within `library`.
  std::vector<std::unique_ptr<GameObject>> Build(World& world, const ContentLibrary& library) const;

 private:
  std::string file_;
  std::vector<Root> roots_;
};

}  // namespace engine
