/*
 * Converts between quaternions, Euler angles in degrees and look directions.
 */
#include "engine/math/vec.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qy = glm::angleAxis(r.y, kVec3Up);
  const Quat qx = glm::angleAxis(r.x, kVec3Right);
  const Quat qz = glm::angleAxis(r.z, kVec3Forward);
  return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& q) {
  // Inverse of QuatFromEuler (y * x * z order).
  const glm::mat3 m = glm::mat3_cast(q);
  // glm indexes column first, so this is the sine of the x angle; clamping guards asin against
  // rounding past 1.
  const float sx = -m[2][1];
  float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch, y and z turn about the same axis, so z stays 0 and y takes the
    // whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return glm::degrees(Vec3(x, y, z));
}

Quat QuatLookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return QuatIdentity();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // Looking along `up` leaves no sideways axis, so +z replaces it.
  if (glm::length(r) < 1e-6f) r = glm::cross(kVec3Forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
