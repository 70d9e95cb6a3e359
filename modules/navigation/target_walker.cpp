/*
 * Steers an actor towards a point that its current state supplies each frame. It keeps no state of
 * its own: the speed goes to the caller's observable, the facing to the transform and the
 * destination to the agent.
 */
#include "modules/navigation/target_walker.h"

#include "engine/navigation/nav_agent.h"
#include "engine/objects/transform.h"

namespace modules::navigation {

bool TargetWalker::OffMesh(const engine::NavAgent& agent) {
  // A disabled agent is not on any mesh, yet its actor's state still runs.
  return agent.IsActiveAndEnabled() && !agent.IsOnNavMesh();
}

bool TargetWalker::Step(engine::NavAgent* agent, engine::Transform& tf,
                        core::mvvm::ObservableData<float>& speed,
                        const std::function<engine::Vec3()>& getTarget) {
  if (agent != nullptr) return Step(*agent, tf, speed, getTarget);
  // Called for its side effects; the point is dropped and speed keeps its last value.
  getTarget();
  return false;
}

bool TargetWalker::Step(engine::NavAgent& agent, engine::Transform& tf,
                        core::mvvm::ObservableData<float>& speed,
                        const std::function<engine::Vec3()>& getTarget) {
  if (OffMesh(agent)) return false;
  const engine::Vec3 velocity = agent.Velocity();
  const float magnitude = glm::length(velocity);
  // Velocity 3 at a maximum of 4 gives 0.75; the test avoids dividing by 0.
  speed.SetValue(agent.speed > 0.0f ? magnitude / agent.speed : 0.0f);
  if (magnitude > kFacingMinSpeed) Face(tf, velocity);
  const engine::Vec3 target = getTarget();
  // Asked after getTarget, since OffMesh lets disabled agents through and the callback may itself
  // disable the agent.
  if (agent.IsActiveAndEnabled()) agent.SetDestination(target);
  return true;
}

bool TargetWalker::Follow(engine::NavAgent& agent, const std::function<engine::Vec3()>& getTarget) {
  if (OffMesh(agent)) return false;
  const engine::Vec3 target = getTarget();
  if (agent.IsActiveAndEnabled()) agent.SetDestination(target);
  return true;
}

void TargetWalker::Face(engine::Transform& tf, const engine::Vec3& velocity) {
  const engine::Vec3 forward = tf.Forward();
  const engine::Vec3 target(velocity.x, 0.0f, velocity.z);
  // Forward (0, 0, 1) and velocity (2, 0, 0) give (0.2, 0, 0.9), about 12.5 degrees; a faster
  // walker turns more.
  const engine::Vec3 turned = forward + (target - forward) * kTurnFactor;
  // Opposite vectors can cancel out, as forward (0, 0, 1) with velocity (0, 0, -9) does, leaving
  // no direction to look in.
  if (glm::dot(turned, turned) < 1e-12f) return;
  tf.SetRotation(engine::QuatLookRotation(turned));
}

}  // namespace modules::navigation
