/*
 * Supplies random points and rotations, and a normalisation that tolerates zero vectors.
 */
#include "modules/looting/loot/loot_random.h"

#include <cmath>
#include <numbers>

namespace modules::looting {

engine::Vec3 RandomInsideUnitSphere(engine::Random& rnd) {
  // Draws points in the enclosing cube until one falls inside the sphere; about 52% do, so roughly
  // two draws are needed on average.
  for (;;) {
    const engine::Vec3 p(rnd.Range(-1.0f, 1.0f), rnd.Range(-1.0f, 1.0f), rnd.Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

engine::Quat RandomRotation(engine::Random& rnd) {
  // Uniform over the rotation group: three uniform numbers mapped onto the unit 4-sphere.
  const float u1 = rnd.Value();
  const float u2 = rnd.Value() * 2.0f * std::numbers::pi_v<float>;
  const float u3 = rnd.Value() * 2.0f * std::numbers::pi_v<float>;
  // The squares of a and b sum to 1, which gives the quaternion unit length.
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return glm::normalize(
      engine::Quat(a * std::cos(u2), a * std::sin(u2), b * std::cos(u3), b * std::sin(u3)));
}

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : engine::kVec3Zero;
}

}  // namespace modules::looting
