#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "render/scene_frame.h"

namespace render {

// A soft dark patch on the floor under a round thing (a character, a head, goods), cast
// along the sun: far cheaper than a shadow map on a software renderer, and what a phone
// game of this kind shows.
struct ShadowBlob {
  engine::Vec3 center{0.0f};  // on the floor
  float radiusX = 0.5f;
  float radiusZ = 0.5f;
  float alpha = 0.3f;
};

class BlobShadows {
 public:
  // The floor's height: the venue's walkable top.
  static constexpr float kFloorY = 0.0f;
  // Above this a thing is too high to darken the floor.
  static constexpr float kHighest = 6.0f;

  // One blob for each capsule, sphere and cylinder that stands above the floor, moved
  // from under it along `sunDirection` (pointing from the sun, downwards).
  static std::vector<ShadowBlob> Cast(const std::vector<MeshDraw>& meshes,
                                      const engine::Vec3& sunDirection);
};

}  // namespace render
