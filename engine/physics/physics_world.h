#pragma once

namespace engine {

// Colliders, ray casts and the minimal rigid bodies of the world.
class PhysicsWorld {
 public:
  // Moves rigid bodies by `dt` seconds of scaled time and reports their collisions.
  void Step(float dt);
};

}  // namespace engine
