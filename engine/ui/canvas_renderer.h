#pragma once

#include "engine/math/color.h"
#include "engine/objects/component.h"

namespace engine {

// How the canvas draws the graphic on this object: a tint multiplied into the graphic's
// own colour (pressed buttons darken through it without touching the graphic).
class CanvasRenderer final : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

 private:
  Color color_ = kColorWhite;
};

}  // namespace engine
