/*
 * Builds the cap from a grid of unit directions, splitting each cell between two rings and two
 * segments into two triangles, or one at the top. Corners are repeated, not indexed: 16 * (2 + 2 +
 * 1) = 80 triangles, so 240 directions.
 */
#include "render/sky_dome.h"

#include <cmath>
#include <numbers>

namespace render {

namespace {

engine::Vec3 Direction(int segment, int ring) {
  // Ring 1 of 3 looks 30 degrees up, and segment 16 meets segment 0 again, closing the circle.
  const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                       static_cast<float>(SkyDome::kSegments);
  const float up = 0.5f * std::numbers::pi_v<float> * static_cast<float>(ring) /
                   static_cast<float>(SkyDome::kRings);
  return {std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around)};
}

}  // namespace

std::vector<engine::Vec3> SkyDome::Triangles() {
  std::vector<engine::Vec3> triangles;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const engine::Vec3 a = Direction(segment, ring);
      const engine::Vec3 b = Direction(segment + 1, ring);
      const engine::Vec3 c = Direction(segment, ring + 1);
      const engine::Vec3 d = Direction(segment + 1, ring + 1);
      triangles.insert(triangles.end(), {a, b, d});
      // The top ring is a single point: its second triangle would have no area.
      if (ring + 1 < kRings) triangles.insert(triangles.end(), {a, d, c});
    }
  }
  return triangles;
}

}  // namespace render
