#pragma once

#include "engine/math/vec.h"

namespace engine {

class BoxCollider;

// The result of a ray cast. `collider` is valid until that collider is destroyed; keep a
// Handle to hold on to it longer.
struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vec3 point{0.0f};
  float distance = 0.0f;
  Vec3 normal{0.0f};  // the outward normal of the face the ray entered through
};

// Whether ray casts and overlap queries see trigger colliders.
enum class QueryTriggers { kCollide, kIgnore };

}  // namespace engine
