#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace engine {
class World;
}

namespace modules::level_management::bootstrapper {

// The services that live for the whole process, spawned once from the first scene.
class GlobalServices : public engine::Asset {
 public:
  // Configuration.
  engine::Handle<engine::Template> core;                 // spawned last
  std::vector<engine::Handle<engine::Template>> global;  // in order
  std::vector<engine::Handle<engine::Template>> debug;   // development builds only, first

  // The spawned core object; while it lives, the services exist.
  const engine::Handle<engine::GameObject>& Core() const { return core_; }

  // Spawns the services unless they exist already.
  void Init(engine::World& world);

  static void SpawnServices(engine::World& world,
                            const std::vector<engine::Handle<engine::Template>>& templates);
  // Instantiates one template as a service object that survives scene loads, named
  // "~ " + the template's name + " ~". Its components register while it is made.
  static engine::GameObject* Spawn(engine::World& world,
                                   const engine::Handle<engine::Template>& templ);

 private:
  engine::Handle<engine::GameObject> core_;
};

}  // namespace modules::level_management::bootstrapper
