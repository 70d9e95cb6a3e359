#include "engine/math/spline_container.h"

#include "engine/objects/transform.h"

namespace engine {

Vec3 SplineContainer::EvaluatePosition(float fraction) const {
  if (knots.empty()) return OwnerTf().Position();
  return WorldSpline().EvaluatePosition(fraction);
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
