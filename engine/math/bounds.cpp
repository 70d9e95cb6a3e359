/*
 * Implements box arithmetic on a stored centre and half size. The overlap tests derive the two
 * corners through Min and Max, and growing to hold a point or box goes back through SetMinMax.
 * SqrDistance builds on ClosestPoint, while IntersectRay clips the ray against one pair of faces
 * per axis.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
  // On one axis, min 2 and max 6 give extents 2 and centre 4. The corners are not reordered, so
  // min above max gives negative extents.
  extents_ = (max - min) * 0.5f;
  center_ = min + extents_;
}

bool Bounds::Contains(const Vec3& point) const {
  const Vec3 lo = Min();
  const Vec3 hi = Max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vec3 lo = Min();
  const Vec3 hi = Max();
  const Vec3 olo = other.Min();
  const Vec3 ohi = other.Max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
         hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vec3& point) {
  // A default box is the single point at the origin, so growing one keeps the origin inside.
  SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
  extents_ += Vec3(amount * 0.5f);
}
void Bounds::Expand(const Vec3& amount) {
  extents_ += amount * 0.5f;
}

Vec3 Bounds::ClosestPoint(const Vec3& point) const {
  return glm::clamp(point, Min(), Max());
}

float Bounds::SqrDistance(const Vec3& point) const {
  const Vec3 d = point - ClosestPoint(point);
  return glm::dot(d, d);
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  const Vec3 lo = Min();
  const Vec3 hi = Max();
  const Vec3& o = ray.Origin();
  const Vec3& d = ray.Direction();
  // Starting at 0 leaves out what lies behind the ray's origin and yields 0 for an origin inside
  // the box.
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d[axis];
    float t0 = (lo[axis] - o[axis]) * inv;
    float t1 = (hi[axis] - o[axis]) * inv;
    // A negative direction meets the high face first: from 6 with direction -1, faces at 2 and 5
    // give 4 and 1, swapped to 1 and 4.
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  return tNear;
}

}  // namespace engine
