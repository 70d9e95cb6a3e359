/*
 * Takes items from the pool that belongs to the definition's prefab and returns them there, so the
 * prefab must stay the same while items are out.
 */
#include "modules/stacking/stackables/stackable_definition.h"

#include <fmt/format.h>

#include "core/pooling/prefab_pool.h"
#include "engine/log/log.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking {

ModelStackable* StackableDefinition::Spawn(engine::World& world) {
  if (!prefab) {
    engine::Log::Error(fmt::format("StackableDefinition {}: no prefab to spawn", Name()));
    return nullptr;
  }
  ModelStackable* item =
      core::pooling::PrefabPool<ModelStackable>::Instance(world, prefab).Spawn(world);
  // Build runs on each spawn, reused items included, so the caller gets an item that is already
  // tied to this definition.
  if (item != nullptr) item->Build(*this);
  return item;
}

void StackableDefinition::Remove(ModelStackable& instance) const {
  if (!prefab) {
    // Without a template there is no pool to go back to.
    instance.GetWorld().Destroy(instance.Owner());
    return;
  }
  core::pooling::PrefabPool<ModelStackable>::Instance(instance.GetWorld(), prefab)
      .Remove(engine::Handle<ModelStackable>(&instance));
}

}  // namespace modules::stacking
