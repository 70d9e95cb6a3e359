#pragma once

#include "core/mvvm/a_binding.h"

namespace modules::camera {

class CameraState;

// Focuses the camera state on its object while the bound bool is true.
class BindFocusCameraState : public core::mvvm::ABindingData<bool> {
 public:
  // The state on this object, added when there is none.
  CameraState* State();

  void OnValue(const bool& value) override;
};

}  // namespace modules::camera
