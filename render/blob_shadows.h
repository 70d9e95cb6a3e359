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
  // The alpha of the shadow of a thing that stands on the floor, and the most any gets.
  static constexpr float kDarkest = 0.5f;

  // One blob for each capsule, sphere and cylinder that stands above the floor, moved
  // from under it along `sunDirection` (pointing from the sun, downwards). Things stacked
  // on one spot, such as a pile of coins or a head on its body, share one blob: a pile of
  // patches would cost the renderer a blended layer each and darken to black.
  static std::vector<ShadowBlob> Cast(const std::vector<MeshDraw>& meshes,
                                      const engine::Vec3& sunDirection);

 private:
  // Joins `blob` to one whose centre is close to its own, or adds it.
  static void Add(std::vector<ShadowBlob>& blobs, const ShadowBlob& blob);
};

}  // namespace render
