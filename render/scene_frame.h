#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "render/primitive.h"

namespace render {

// What one frame of the venue shows, gathered from the world's records; the GL side only
// draws it.
struct MeshDraw {
  Primitive primitive = Primitive::kBox;
  engine::Mat4 model{1.0f};
  engine::Color color;
};

// A camera-facing square: a particle or a sprite of the scene.
struct BillboardDraw {
  engine::Vec3 center{0.0f};
  float size = 0.2f;
  engine::Color color;
  std::string sprite;  // empty: a soft round dot
};

struct ViewSetup {
  engine::Mat4 view{1.0f};
  engine::Mat4 projection{1.0f};
  engine::Vec3 eye{0.0f};
  engine::Vec3 right{1.0f, 0.0f, 0.0f};
  engine::Vec3 up{0.0f, 1.0f, 0.0f};
  bool fromCamera = false;  // false: the default venue view
};

struct SceneFrame {
  ViewSetup view;
  std::vector<MeshDraw> meshes;
  std::vector<BillboardDraw> billboards;
};

}  // namespace render
