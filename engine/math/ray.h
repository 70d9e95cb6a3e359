#pragma once

#include "engine/math/vec.h"

namespace engine {

// A half-line: an origin and a unit direction (normalised on construction; a zero
// direction stays zero and hits nothing).
class Ray {
 public:
  Ray() = default;
  Ray(const Vec3& origin, const Vec3& direction) : origin_(origin) {
    const float len = glm::length(direction);
    direction_ = len > 0.0f ? direction / len : kVec3Zero;
  }

  const Vec3& Origin() const { return origin_; }
  const Vec3& Direction() const { return direction_; }
  Vec3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vec3 origin_{0.0f};
  Vec3 direction_{kVec3Forward};
};

}  // namespace engine
