/*
 * Evaluates a path whose knots are in local space as a world-space Spline. The knots, flag and
 * kind are public and can change without notice, so WorldSpline compares them with its own copies
 * on each query and rebuilds when they differ. Const queries write the mutable cached state
 * without a lock.
 */
#include "engine/math/spline_container.h"

#include <algorithm>
#include <cstring>

#include "engine/objects/transform.h"

namespace engine {

Vec3 SplineContainer::EvaluatePosition(float fraction) const {
  if (knots.empty()) return OwnerTf().Position();
  return WorldSpline().EvaluatePosition(fraction);
}

Vec3 SplineContainer::EvaluateTangent(float fraction) const {
  const Spline& path = WorldSpline();
  if (const Vec3* known = tangents_.Find(fraction)) return *known;
  return tangents_.Keep(fraction, path.EvaluateTangent(fraction));
}

Vec3 SplineContainer::PointAtDistance(float distance) const {
  if (knots.empty()) return OwnerTf().Position();
  const Spline& path = WorldSpline();
  if (const Vec3* known = points_.Find(distance)) return *known;
  const float length = path.Length();
  Vec3 point;
  if (length <= 0.0f) {
    point = path.EvaluatePosition(0.0f);
  } else if (distance <= length) {
    point = path.EvaluatePosition(std::max(0.0f, distance) / length);
  } else {
    // Past the end, the surplus is laid along the last tangent: on a path of length 10, distance
    // 13 gives the end point plus 3 units.
    point = path.EvaluatePosition(1.0f) + path.EvaluateTangent(1.0f) * (distance - length);
  }
  return points_.Keep(distance, point);
}

const Spline& SplineContainer::WorldSpline() const {
  const bool sameShape =
      cached_ && closed == cachedClosed_ && kind == cachedKind_ && knots == cachedKnots_;
  // An unchanged pose version is an unchanged placement; a changed one may still place
  // the path where it was.
  if (sameShape && OwnerTf().Version() == cachedVersion_) return world_;
  const Mat4 m = OwnerTf().LocalToWorld();
  // Stored even when the matrix turns out equal, so the next query can return at the version
  // check.
  cachedVersion_ = OwnerTf().Version();
  if (sameShape && m == cachedMatrix_) return world_;
  std::vector<Vec3> world;
  world.reserve(knots.size());
  // With w = 1 the translation applies as well as rotation and scale.
  for (const Vec3& k : knots) world.push_back(Vec3(m * Vec4(k, 1.0f)));
  world_ = Spline(std::move(world), closed, kind);
  cachedKnots_ = knots;
  cachedMatrix_ = m;
  cachedClosed_ = closed;
  cachedKind_ = kind;
  cached_ = true;
  ++revision_;
  points_.Clear();
  tangents_.Clear();
  return world_;
}

const Vec3* SplineContainer::Recent::Find(float at) const {
  for (std::size_t i = 0; i < count_; ++i) {
    // Compares bits rather than values, so a NaN matches an identical NaN, while 0.0 and -0.0
    // count as different.
    if (std::memcmp(&answers_[i].at, &at, sizeof(float)) == 0) return &answers_[i].value;
  }
  return nullptr;
}

const Vec3& SplineContainer::Recent::Keep(float at, const Vec3& value) {
  Answer& slot = answers_[next_];
  next_ = (next_ + 1) % kKept;
  count_ = std::min(count_ + 1, kKept);
  slot = {at, value};
  return slot.value;
}

}  // namespace engine
