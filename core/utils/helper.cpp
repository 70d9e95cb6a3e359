/*
 * Offers stateless ground-plane distance tests, a probability roll and a parabolic arc. Distances
 * stay squared, and the Transform overloads pass their positions on to the Vec3 ones.
 */
#include "core/utils/helper.h"

namespace core::utils {

float Helper::SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

float Helper::SqrDistance(const engine::Transform& a, const engine::Transform& b) {
  return SqrDistance(a.Position(), b.Position());
}

bool Helper::WithinRadius(const engine::Vec3& a, const engine::Vec3& b, float distance) {
  // Comparing squares saves a root. With distance 5, an offset of 3 by 4 gives 25 < 25, so a point
  // on the edge is outside.
  return SqrDistance(a, b) < distance * distance;
}

bool Helper::WithinRadius(const engine::Transform& a, const engine::Transform& b, float distance) {
  return WithinRadius(a.Position(), b.Position(), distance);
}

bool Helper::Chance(float p) {
  return engine::GlobalRandom().Value() < p;
}

engine::Vec3 Helper::LerpParabolic(const engine::Vec3& from, const engine::Vec3& to, float pt,
                                   float height) {
  const float t = std::clamp(pt, 0.0f, 1.0f);
  engine::Vec3 point = from + (to - from) * t;
  point.y += 4.0f * height * pt * (1.0f - pt);
  return point;
}

}  // namespace core::utils
