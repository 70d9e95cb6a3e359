#pragma once

#include "core/mvvm/kel_behaviour.h"

namespace core::utils {

// Gives its root canvas a scale factor at creation so that `baseSize` units fit the
// shorter side of the display: 1080 x 2340 pixels with 720 gives 1.5.
class TinyScaler final : public mvvm::KelBehaviour {
 public:
  int baseSize = 720;

  // The factor for the canvas on this object: -1 without a canvas or for a nested one,
  // 1 for a world-space canvas.
  float ComputeScaleFactor();

 protected:
  void OnCreate() override;
};

}  // namespace core::utils
