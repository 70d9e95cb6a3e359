/*
 * Supplies the scenes and the world that scene loading tests run on. NamedScenes builds a scene on
 * request as a single root object, and SceneFlowWorld joins such a source to in-memory prefs, a
 * World and a tween runner. Time moves in fixed steps of 1/60 s when a test calls Frames or
 * RunUntil, so results don't depend on the speed of the machine. The world keeps pointers to the
 * scene source and the prefs, so both must outlive it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/objects/template.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"

namespace modules::testing {

// Scenes made of one named root each; a scene's root may carry extra components.
class NamedScenes final : public engine::SceneSource {
 public:
  using Decoration = std::function<void(engine::GameObject&)>;

  explicit NamedScenes(std::vector<std::string> names) : names_(std::move(names)) {
    // One empty decoration per name keeps both vectors the same length, so an index valid for one
    // is valid for the other.
    decorations_.resize(names_.size());
  }
  // The index must name an existing scene, as it isn't checked. A second call for the same scene
  // replaces the first decoration, and a scene that is already built doesn't change.
  void Decorate(int index, Decoration decorate) {
    decorations_[static_cast<std::size_t>(index)] = std::move(decorate);
  }

  int SceneCount() const override { return static_cast<int>(names_.size()); }
  std::string SceneName(int buildIndex) const override {
    return names_[static_cast<std::size_t>(buildIndex)];
  }
  std::vector<std::unique_ptr<engine::GameObject>> BuildScene(int buildIndex,
                                                              engine::World& world) const override {
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    auto root = std::make_unique<engine::GameObject>(world, SceneName(buildIndex));
    // An empty std::function tests false, so an undecorated scene gets a bare root.
    if (const auto& decorate = decorations_[static_cast<std::size_t>(buildIndex)]) decorate(*root);
    roots.push_back(std::move(root));
    return roots;
  }

 private:
  std::vector<std::string> names_;
  std::vector<Decoration> decorations_;
};

// A world on the virtual clock with tweens, over the given scenes.
struct SceneFlowWorld {
  explicit SceneFlowWorld(const engine::SceneSource& scenes, bool devBuild = false) {
    engine::WorldOptions options;
    options.prefs = &prefs;
    options.scenes = &scenes;
    options.devBuild = devBuild;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
  }
  ~SceneFlowWorld() {
    // The runner was built on the world, so it goes first.
    tweens.reset();
    world.reset();
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Runs frames until `done` holds or `limit` frames passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
    // The condition is tested before a frame runs, so one that already holds costs no time. The
    // default limit of 1200 frames is 20 s, and the test after the loop covers the last frame.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Frame(kFrame);
    }
    return done();
  }

  engine::MemoryPrefs prefs;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
};

}  // namespace modules::testing
