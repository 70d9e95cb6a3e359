#pragma once

#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_label.h"

namespace render {

// One element of the canvas as it is drawn this frame: where on the screen (pixels,
// origin at the lower left), in which colour (tints and group alpha applied) and, inside a
// scroll view, the screen area it is clipped to.
struct UiDraw {
  enum class Kind { kImage, kText };
  Kind kind = Kind::kImage;
  engine::Rect rect;
  engine::Color color;
  std::optional<engine::Rect> clip;
  // The object that draws it; for an image without a sprite it also says what is drawn.
  std::string objectName;

  // Images.
  std::string sprite;
  engine::Image::Type imageType = engine::Image::Type::kSimple;
  engine::Image::FillMethod fillMethod = engine::Image::FillMethod::kRadial360;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Labels.
  std::string text;
  bool richText = true;
  float fontPixels = 36.0f;
  // The widest the text may be, in pixels: it wraps and then shrinks to fit. 0: any width.
  float maxWidth = 0.0f;
  // A dark rim round the characters: labels in the venue stand on floors of any colour.
  bool outline = false;
  engine::TextLabel::Alignment alignment = engine::TextLabel::Alignment::kCenter;
};

// The overlap of two screen areas; an empty area when they do not meet.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);

}  // namespace render
