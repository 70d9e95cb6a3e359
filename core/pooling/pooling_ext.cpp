/*
 * Plays pooled particle effects once. Launch spawns, places and plays the effect, then starts a
 * ReturnAfter task that gives it back to its pool; AwaitFinished lets a caller wait for that task
 * by its id.
 */
#include "core/pooling/pooling_ext.h"

#include "engine/async/task_scheduler.h"
#include "engine/presentation/particle_system.h"
#include "engine/world/world.h"

namespace core::pooling {

namespace {

using EffectPool = PrefabPool<engine::ParticleSystem>;

// Parameters by value: the frame outlives the call.
engine::Task<> ReturnAfter(engine::Handle<engine::ParticleSystem> fx,
                           engine::Handle<engine::Template> prototype, double seconds) {
  co_await engine::WaitSeconds(seconds);
  // The pool is looked up again after the wait, not held across it.
  EffectPool::Instance(prototype).Remove(fx);
}

// An id of 0 means nothing was launched, so the wait ends at once.
engine::Task<> AwaitFinished(engine::TaskScheduler& tasks, engine::TaskId id) {
  while (id != 0 && tasks.IsRunning(id)) co_await engine::NextFrame();
}

// A null rotation or scale leaves the instance's own, which for a reused one is that of its last
// use.
struct Placement {
  engine::Vec3 position{0.0f};
  const engine::Quat* rotation = nullptr;
  const engine::Vec3* scale = nullptr;
};

engine::TaskId Launch(engine::World& world, const engine::Handle<engine::Template>& prototype,
                      const Placement& at) {
  engine::ParticleSystem* fx = EffectPool::Instance(world, prototype).Spawn(world);
  if (fx == nullptr) return 0;
  engine::Transform& tf = fx->OwnerTf();
  tf.SetPosition(at.position);
  if (at.rotation != nullptr) tf.SetRotation(*at.rotation);
  if (at.scale != nullptr) tf.SetLocalScale(*at.scale);
  fx->Play();
  // The effect's own object owns the wait: if it is destroyed, nothing is returned.
  engine::GameObject& object = fx->Owner();
  return world.Tasks().Start(
      ReturnAfter(engine::Handle<engine::ParticleSystem>(fx), prototype, fx->Main().duration),
      engine::Handle<engine::Tracked>(&object), [](const engine::Tracked& owner) {
        return static_cast<const engine::GameObject&>(owner).Path();
      });
}

}  // namespace

void PoolingExt::PlayOneShot(engine::World& world, const engine::Handle<engine::Template>& effect,
                             const engine::Vec3& position) {
  Launch(world, effect, Placement{position, nullptr, nullptr});
}

engine::Task<> PoolingExt::PlayOneShot(engine::World& world,
                                       const engine::Handle<engine::Template>& effect,
                                       const engine::Vec3& position, const engine::Quat& rotation,
                                       const engine::Vec3& scale) {
  // Not a coroutine itself: the effect is launched before the returned task exists, so dropping
  // that task cannot cancel it, and the pointers to `rotation` and `scale` are used only during
  // this call.
  const engine::TaskId id = Launch(world, effect, Placement{position, &rotation, &scale});
  return AwaitFinished(world.Tasks(), id);
}

}  // namespace core::pooling
