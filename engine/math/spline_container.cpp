#include "engine/math/spline_container.h"

#include <algorithm>

#include "engine/objects/transform.h"

namespace engine {

Vec3 SplineContainer::EvaluatePosition(float fraction) const {
  if (knots.empty()) return OwnerTf().Position();
  return WorldSpline().EvaluatePosition(fraction);
}

Vec3 SplineContainer::PointAtDistance(float distance) const {
  if (knots.empty()) return OwnerTf().Position();
  const Spline& path = WorldSpline();
  const float length = path.Length();
  if (length <= 0.0f) return path.EvaluatePosition(0.0f);
  if (distance <= length) return path.EvaluatePosition(std::max(0.0f, distance) / length);
  return path.EvaluatePosition(1.0f) + path.EvaluateTangent(1.0f) * (distance - length);
}

const Spline& SplineContainer::WorldSpline() const {
  const Mat4 m = OwnerTf().LocalToWorld();
  if (cached_ && m == cachedMatrix_ && closed == cachedClosed_ && kind == cachedKind_ &&
      knots == cachedKnots_) {
    return world_;
  }
  std::vector<Vec3> world;
  world.reserve(knots.size());
  for (const Vec3& k : knots) world.push_back(Vec3(m * Vec4(k, 1.0f)));
  world_ = Spline(std::move(world), closed, kind);
  cachedKnots_ = knots;
  cachedMatrix_ = m;
  cachedClosed_ = closed;
  cachedKind_ = kind;
  cached_ = true;
  return world_;
}

}  // namespace engine
