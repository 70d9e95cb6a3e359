#pragma once

#include "core/pooling/prefab_pool.h"
#include "engine/async/task.h"
#include "engine/math/vec.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace core::pooling {

// Shorthands over the template pools, and one-shot effects.
class PoolingExt {
 public:
  template <class T>
  static T* SpawnPoolable(engine::World& world, const engine::Handle<engine::Template>& prototype) {
    return PrefabPool<T>::Instance(world, prototype).Spawn(world);
  }

  template <class T>
  static void RemovePoolable(const engine::Handle<engine::Template>& prototype,
                             const engine::Handle<T>& poolable) {
    PrefabPool<T>::Instance(prototype).Remove(poolable);
  }

  // Takes the effect from its pool, places it, plays it, and after its main duration in
  // scaled time gives it back. The return runs on the world's task scheduler whoever
  // asked; an effect destroyed meanwhile is simply not returned.
  static void PlayOneShot(engine::World& world, const engine::Handle<engine::Template>& effect,
                          const engine::Vec3& position);
  // The same with a world rotation and a local scale. The task completes once the effect
  // is back in its pool (at once when none could be spawned); dropping it changes nothing.
  static engine::Task<> PlayOneShot(engine::World& world,
                                    const engine::Handle<engine::Template>& effect,
                                    const engine::Vec3& position, const engine::Quat& rotation,
                                    const engine::Vec3& scale);
};

}  // namespace core::pooling
