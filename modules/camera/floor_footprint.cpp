/*
 * Works out which box of a level floor a perspective picture covers. The constructors turn lens
 * and rotation into corner rays once; `From` then scales those rays from a given eye down to the
 * floor and boxes the hits. The split form runs two such sets with different top edges and takes
 * one floor axis from each.
 */
#include "modules/camera/floor_footprint.h"

#include <algorithm>
#include <cmath>

namespace modules::camera {

FloorFootprint::Rays::Rays(const engine::Quat& rotation, float fovDegrees, float aspect,
                           float top) {
  const float tanHalf = std::tan(glm::radians(fovDegrees) * 0.5f);
  const engine::Vec3 forward = rotation * engine::kVec3Forward;
  const engine::Vec3 right = rotation * engine::kVec3Right * (tanHalf * aspect);
  const engine::Vec3 up = rotation * engine::kVec3Up * tanHalf;
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of the index picks right or left, bit 1 the upper or lower edge. A `top` of 0.75 puts
    // the upper edge at 2 * 0.75 - 1 = 0.5, halfway between the centre and the full top.
    corners_[static_cast<std::size_t>(corner)] =
        forward + right * ((corner & 1) != 0 ? 1.0f : -1.0f) +
        up * ((corner & 2) != 0 ? 2.0f * top - 1.0f : -1.0f);
  }
}

std::optional<FloorFootprint> FloorFootprint::Rays::From(const engine::Vec3& eye,
                                                         float floorY) const {
  const float height = eye.y - floorY;
  if (height <= 0.0f) return std::nullopt;
  FloorFootprint footprint;
  for (std::size_t corner = 0; corner < corners_.size(); ++corner) {
    const engine::Vec3& ray = corners_[corner];
    // A ray that is level or rising has no hit, and a nearly level one would put it absurdly far
    // away.
    if (ray.y >= -1e-4f) return std::nullopt;
    // From 10 above the floor, a ray with y of -0.5 is stretched 20 times.
    const engine::Vec3 hit = eye + ray * (height / -ray.y);
    const engine::Vec2 point(hit.x, hit.z);
    footprint.min = corner == 0 ? point : glm::min(footprint.min, point);
    footprint.max = corner == 0 ? point : glm::max(footprint.max, point);
  }
  return footprint;
}

FloorFootprint::SplitRays::SplitRays(const engine::Quat& rotation, float fovDegrees, float aspect,
                                     float alongTop, float acrossTop)
    : along_(rotation, fovDegrees, aspect, alongTop),
      across_(rotation, fovDegrees, aspect, acrossTop) {
  const engine::Vec3 right = rotation * engine::kVec3Right;
  // The box is aligned to the world, so a turned camera counts as looking along whichever axis is
  // nearer; a tie goes to x.
  acrossIsX_ = std::abs(right.x) >= std::abs(right.z);
}

std::optional<FloorFootprint> FloorFootprint::SplitRays::From(const engine::Vec3& eye,
                                                              float floorY) const {
  std::optional<FloorFootprint> along = along_.From(eye, floorY);
  const std::optional<FloorFootprint> across = across_.From(eye, floorY);
  if (!along || !across) return std::nullopt;
  const int axis = acrossIsX_ ? 0 : 1;
  along->min[axis] = across->min[axis];
  along->max[axis] = across->max[axis];
  return along;
}

}  // namespace modules::camera
