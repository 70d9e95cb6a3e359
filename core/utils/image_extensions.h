#pragma once

#include "engine/ui/graphic.h"

namespace core::utils {

class ImageExtensions {
 public:
  // Keeps the graphic's colour and replaces its alpha.
  static void SetAlpha(engine::Graphic& graphic, float alpha) {
    graphic.SetColor(graphic.GetColor().WithAlpha(alpha));
  }
};

}  // namespace core::utils
