/*
 * Instantiates the service templates and keeps the instances across scene loads. Development
 * builds get the debug list first, then come the global list and the core object, whose handle
 * tells later Init calls that the work is done.
 */
#include "modules/level_management/bootstrapper/global_services.h"

#include "engine/log/log.h"
#include "engine/world/world.h"

namespace modules::level_management::bootstrapper {

void GlobalServices::Init(engine::World& world) {
  // Lets Init be called again, for instance when the scene holding the loader is loaded a second
  // time.
  if (core_.Alive()) return;
  if (world.DevBuild()) SpawnServices(world, debug);
  SpawnServices(world, global);
  if (engine::GameObject* spawned = Spawn(world, core)) core_ = engine::Handle(spawned);
}

void GlobalServices::SpawnServices(engine::World& world,
                                   const std::vector<engine::Handle<engine::Template>>& templates) {
  for (const auto& templ : templates) Spawn(world, templ);
}

engine::GameObject* GlobalServices::Spawn(engine::World& world,
                                          const engine::Handle<engine::Template>& templ) {
  const engine::Template* source = templ.Get();
  // An unset template is skipped, and the rest of its list still spawns.
  if (source == nullptr) return nullptr;
  engine::GameObject& instance = world.Instantiate(*source);
  instance.SetName("~ " + source->Name() + " ~");
  world.KeepAcrossLoads(instance);
  return &instance;
}

}  // namespace modules::level_management::bootstrapper
