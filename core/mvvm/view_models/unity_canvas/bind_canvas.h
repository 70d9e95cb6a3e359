#pragma once

#include "core/mvvm/a_binding.h"

namespace core::mvvm::view_models::unity_canvas {

// Shows or hides a whole canvas at once: the canvas, its group, its scaler and its
// raycaster (when it has one) are switched together.
class BindCanvas : public ABindingData<bool> {
 protected:
  void OnValue(const bool& value) override;
};

}  // namespace core::mvvm::view_models::unity_canvas
