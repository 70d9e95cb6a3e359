#pragma once

#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
}

namespace modules::camera {

// Conversions between the screen (pixels, origin at the lower left), the camera's viewport
// (0 to 1 across and up) and the world. `depth` is the distance in front of the camera.
engine::Vec3 ViewportToWorldPoint(const engine::Camera& camera, const engine::Vec2& viewport,
                                  float depth);
engine::Vec3 ScreenToWorldPoint(const engine::Camera& camera, const engine::Vec2& screen,
                                float depth);
// The ray from the near plane through the screen point.
engine::Ray ScreenPointToRay(const engine::Camera& camera, const engine::Vec2& screen);
// Pixels across and up; z is the distance in front of the camera.
engine::Vec3 WorldToScreenPoint(const engine::Camera& camera, const engine::Vec3& world);

}  // namespace modules::camera
