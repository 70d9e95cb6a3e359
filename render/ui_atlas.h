#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "render/ui_geometry.h"

namespace render {

// An RGBA picture, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// The icons and the font's characters side by side in one texture, so that the canvases
// draw in one call per clip area instead of one per change of texture. Each part keeps a
// copy of its last row and column beside it, so that blending neighbouring texels at its
// edges reads what clamping its own texture would have read.
class UiAtlas {
 public:
  // Where each part lies in the shared texture.
  class Layout {
   public:
    // Where a texture coordinate of a part falls in the shared texture.
    engine::Vec2 Place(UiBatch::Texture texture, const engine::Vec2& uv) const;

   private:
    friend class UiAtlas;
    struct Part {
      engine::Vec2 scale{1.0f};
      engine::Vec2 offset{0.0f};
    };
    Part icons_;
    Part font_;
  };

  UiAtlas(const RgbaImage& icons, const RgbaImage& font);

  const RgbaImage& Image() const { return image_; }
  const Layout& Parts() const { return layout_; }

 private:
  // Copies `part` with its edges doubled so that its top left texel lands at (x, y).
  void Paste(const RgbaImage& part, int x, int y);

  RgbaImage image_;
  Layout layout_;
};

}  // namespace render
