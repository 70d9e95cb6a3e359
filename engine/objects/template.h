#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/tracked.h"

namespace engine {

class GameObject;
class World;

// A recipe for a tree of scene objects: content templates and code-made ones.
// Build makes the tree, components constructed and configured but no lifecycle step run;
// the world runs those when it places the tree.
class Template : public Tracked {
 public:
  explicit Template(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  virtual std::unique_ptr<GameObject> Build(World& world) const = 0;

 private:
  std::string name_;
};

// A template made by a function, for code and tests.
class FunctionTemplate final : public Template {
 public:
  using Builder = std::function<std::unique_ptr<GameObject>(World&)>;
  FunctionTemplate(std::string name, Builder builder)
      : Template(std::move(name)), builder_(std::move(builder)) {}
  std::unique_ptr<GameObject> Build(World& world) const override { return builder_(world); }

 private:
  Builder builder_;
};

// The scenes of the build list, by build index.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int SceneCount() const = 0;
  virtual std::string SceneName(int buildIndex) const = 0;
  // The root objects of the scene, built but not yet placed.
  virtual std::vector<std::unique_ptr<GameObject>> BuildScene(int buildIndex,
                                                              World& world) const = 0;
};

}  // namespace engine
