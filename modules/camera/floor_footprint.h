#pragma once

#include <array>
#include <optional>

#include "engine/math/vec.h"

namespace modules::camera {

// The stretch of a level floor a perspective picture shows, as a box on the floor's x and
// z: where the rays through the corners of the picture (or of its lower part, up to
// `top` of its height) meet the floor.
struct FloorFootprint {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};

  engine::Vec2 Size() const { return max - min; }

  // The rays through the picture's corners, which depend only on the lens and its
  // rotation: a search over the eye's distance takes them once.
  class Rays {
   public:
    Rays(const engine::Quat& rotation, float fovDegrees, float aspect, float top = 1.0f);
    // The footprint from `eye` on the floor at height `floorY`.
    std::optional<FloorFootprint> From(const engine::Vec3& eye, float floorY) const;

   private:
    std::array<engine::Vec3, 4> corners_;
  };

  // Rays that must meet the floor up to `alongTop` of the picture's height along the view
  // but only up to `acrossTop` across it: higher up, the side walls hide what lies past the
  // floor's edges, while nothing stands in front of the far wall.
  class SplitRays {
   public:
    SplitRays(const engine::Quat& rotation, float fovDegrees, float aspect, float alongTop,
              float acrossTop);
    std::optional<FloorFootprint> From(const engine::Vec3& eye, float floorY) const;

   private:
    Rays along_;
    Rays across_;
    // Whether the picture's width runs along the world's x (else along its z).
    bool acrossIsX_;
  };

  // Seen from `eye` looking along `rotation` with a vertical field of view of `fovDegrees`
  // and a picture `aspect` wide to 1 high, the floor at height `floorY`. Nothing when a
  // corner ray never meets the floor: the picture shows the horizon.
  static std::optional<FloorFootprint> Of(const engine::Vec3& eye, const engine::Quat& rotation,
                                          float fovDegrees, float aspect, float floorY,
                                          float top = 1.0f) {
    return Rays(rotation, fovDegrees, aspect, top).From(eye, floorY);
  }
};

}  // namespace modules::camera
