#pragma once

#include <functional>

#include "core/mvvm/observable_data.h"
#include "engine/math/vec.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace modules::navigation {

// The per-frame target walking of an actor's view model, called once a frame from its
// update:
//   1. an enabled agent that is off the mesh: nothing at all happens (getTarget is not
//      called either) and Step returns false;
//   2. `speed` = |velocity| / the agent's maximum speed (0 for a disabled agent);
//   3. when |velocity| > 0.5 the transform's forward turns 10 % of the way towards the
//      flattened velocity (per frame, not per second);
//   4. getTarget() runs: the current state's target, with its per-frame logic;
//   5. an active and enabled agent is sent to that point.
// A state that wants the actor to stand still returns the actor's own position.
class TargetWalker {
 public:
  static constexpr float kFacingMinSpeed = 0.5f;
  static constexpr float kTurnFactor = 0.1f;

  static bool Step(engine::NavAgent& agent, engine::Transform& tf,
                   core::mvvm::ObservableData<float>& speed,
                   const std::function<engine::Vec3()>& getTarget);
  // As Step, for an actor that may have no agent: without one it still lives its states
  // (getTarget runs) but cannot walk.
  static bool Step(engine::NavAgent* agent, engine::Transform& tf,
                   core::mvvm::ObservableData<float>& speed,
                   const std::function<engine::Vec3()>& getTarget);
  // Steps 1, 4 and 5 only: walkers that re-issue their destination every frame without
  // the speed and facing rules.
  static bool Follow(engine::NavAgent& agent, const std::function<engine::Vec3()>& getTarget);
  // Step 3 alone: forward' = forward + (flat(velocity) - forward) × 0.1.
  static void Face(engine::Transform& tf, const engine::Vec3& velocity);

 private:
  static bool OffMesh(const engine::NavAgent& agent);
};

}  // namespace modules::navigation
