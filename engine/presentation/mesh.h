#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

// A model's geometry: the file or primitive the renderer draws, and the names of its
// blend shapes (morph targets) in index order.
class Mesh final : public Asset {
 public:
  // Configuration.
  std::string source;
  std::vector<std::string> blendShapes;

  int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
};

}  // namespace engine
