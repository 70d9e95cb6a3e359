#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace render {

// The half of the sky above the horizon as a cap of flat triangles round the eye, three
// directions a triangle. Seen from its centre it covers every direction that looks up and
// none that looks down, so the sky's shading is spent only where the sky can show: below
// the horizon the sky is the horizon's colour throughout, which the clear colour gives.
class SkyDome {
 public:
  static constexpr int kSegments = 16;  // round the horizon
  static constexpr int kRings = 3;      // from the horizon to the top, the top's fan included

  static std::vector<engine::Vec3> Triangles();
};

}  // namespace render
