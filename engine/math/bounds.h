#pragma once

#include <optional>

#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {

// A world-aligned box: a centre and half sizes (extents).
class Bounds {
 public:
  Bounds() = default;
  Bounds(const Vec3& center, const Vec3& size) : center_(center), extents_(size * 0.5f) {}
  static Bounds FromMinMax(const Vec3& min, const Vec3& max);

  const Vec3& Center() const { return center_; }
  const Vec3& Extents() const { return extents_; }
  Vec3 Size() const { return extents_ * 2.0f; }
  Vec3 Min() const { return center_ - extents_; }
  Vec3 Max() const { return center_ + extents_; }

  void SetCenter(const Vec3& center) { center_ = center; }
  void SetSize(const Vec3& size) { extents_ = size * 0.5f; }
  void SetExtents(const Vec3& extents) { extents_ = extents; }
  void SetMinMax(const Vec3& min, const Vec3& max);

  // The boundary counts as inside, on every axis.
  bool Contains(const Vec3& point) const;
  // Boxes that only touch intersect.
  bool Intersects(const Bounds& other) const;

  // Grows the box just enough to hold `point` (or `other`).
  void Encapsulate(const Vec3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis (half of it on each side).
  void Expand(float amount);
  void Expand(const Vec3& amount);

  // The point of the box nearest to `point`: `point` itself when inside.
  Vec3 ClosestPoint(const Vec3& point) const;
  float SqrDistance(const Vec3& point) const;

  // Distance along `ray` to where it enters the box: 0 when the origin is inside, nothing
  // when the ray misses.
  std::optional<float> IntersectRay(const Ray& ray) const;

  bool operator==(const Bounds&) const = default;

 private:
  Vec3 center_{0.0f};
  Vec3 extents_{0.0f};
};

}  // namespace engine
