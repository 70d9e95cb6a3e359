/*
 * Turns forces, torques and explosions into changes of a body's motion, and enters or removes the
 * body in the world's physics as it is enabled or disabled. Lasting modes add to pending
 * accelerations that the next physics step consumes, while instant modes change velocity directly.
 * Kinematic bodies ignore both.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace engine {

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::kForce:
      // A mass of zero or less has an inverse of 0, so mass-dependent pushes then do nothing.
      pendingAcceleration_ += force * InverseMass();
      break;
    case ForceMode::kAcceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::kImpulse:
      velocity_ += force * InverseMass();
      break;
    case ForceMode::kVelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  // A unit inertia per unit mass is plenty for tumbling props.
  switch (mode) {
    case ForceMode::kForce:
      pendingAngularAcceleration_ += torque * InverseMass();
      break;
    case ForceMode::kAcceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::kImpulse:
      angularVelocity_ += torque * InverseMass();
      break;
    case ForceMode::kVelocityChange:
      angularVelocity_ += torque;
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const Vec3 self = OwnerTf().Position();
  const Vec3 blast = position - kVec3Up * upwardsModifier;
  const Vec3 away = self - blast;
  const float distance = glm::length(away);
  // Range is measured from the real position, but fading and direction use the lowered centre.
  if (radius > 0.0f && glm::length(self - position) > radius) return;
  // At distance 4 of radius 10 the push keeps 0.6 of its force.
  const float falloff = radius > 0.0f ? 1.0f - std::min(1.0f, distance / radius) : 1.0f;
  const Vec3 direction = distance > 1e-6f ? away / distance : kVec3Up;
  AddForce(direction * force * falloff, mode);
}

void Rigidbody::OnEnable() {
  // Otherwise a move made while disabled would count as one step's speed.
  hasLastPosition_ = false;
  GetWorld().Physics().Register(*this);
}

void Rigidbody::OnDisable() {
  GetWorld().Physics().Unregister(*this);
}

}  // namespace engine
