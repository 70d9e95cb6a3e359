#pragma once

#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/ui/rect.h"
#include "render/font_atlas.h"
#include "render/text_layout.h"
#include "render/text_layout_cache.h"
#include "render/ui_draw.h"

namespace render {

struct UiVertex {
  engine::Vec2 position;  // screen pixels, origin at the lower left
  engine::Vec2 uv;
  engine::Vec4 color;
};

// A run of triangles drawn with one texture and one clip area.
struct UiBatch {
  enum class Texture { kIcons, kFont };
  Texture texture = Texture::kIcons;
  std::optional<engine::Rect> clip;
  std::vector<UiVertex> vertices;  // three a triangle
};

// A label element's text fitted to its widest when it has one: its lines and their size.
FittedText FitDraw(const UiDraw& draw, const GlyphSource& font);
// A label element's characters where they are drawn, fitted to its widest when it has one.
TextBlock LayoutDraw(const UiDraw& draw, const GlyphSource& font);

// Turns the canvas elements into textured triangles: images as their icon or a flat
// rectangle (filled images cut to their fill), labels as characters from the font atlas
// with their inline sprites as icons. Consecutive elements that share a texture and clip
// share a batch, so the draw order stays the hierarchy's.
class UiGeometry {
 public:
  // `font` may be null: labels then draw nothing.
  explicit UiGeometry(const GlyphSource* font);

  // One frame's triangles. Labels keep their layout from the last frame while they stay
  // the same (see TextLayoutCache).
  std::vector<UiBatch> Build(const std::vector<UiDraw>& draws);
  // The same into `batches`, whose room is kept from one frame to the next.
  void Build(const std::vector<UiDraw>& draws, std::vector<UiBatch>& batches);

  // The label layouts kept between frames; nullptr without a font.
  const TextLayoutCache* Layouts() const { return layouts_ ? &*layouts_ : nullptr; }

  // The part of `rect` a horizontal or vertical fill of `amount` shows.
  static engine::Rect FilledRect(const engine::Rect& rect, engine::Image::FillMethod method,
                                 int origin, float amount);

 private:
  std::optional<TextLayoutCache> layouts_;  // with a font only
};

}  // namespace render
