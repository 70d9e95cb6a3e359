#pragma once

#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

enum class ForceMode {
  kForce,           // mass-dependent, spread over the next step
  kAcceleration,    // mass-independent, spread over the next step
  kImpulse,         // mass-dependent, at once
  kVelocityChange,  // mass-independent, at once
};

// A minimal rigid body for props that get knocked over: gravity, drag, impulses, a ground
// plane and push-out from other colliders, moved by the world's physics each frame. A
// kinematic body is moved by code; physics only measures its velocity from how far it
// moved, so that what it bumps into learns how fast it came.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  const Vec3& Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v) { velocity_ = v; }
  // Radians per second about each world axis.
  const Vec3& AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::kForce);
  // A push away from `position` that fades to nothing at `radius` (no radius: no fading).
  // `upwardsModifier` lowers the apparent centre of the blast so that things lift.
  void AddExplosionForce(float force, const Vec3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::kForce);

  // Resting on the ground plane at the end of the last step.
  bool Grounded() const { return grounded_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  float InverseMass() const { return mass > 0.0f ? 1.0f / mass : 0.0f; }

  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 pendingAcceleration_{0.0f};
  Vec3 pendingAngularAcceleration_{0.0f};
  Vec3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
  bool grounded_ = false;
};

}  // namespace engine
