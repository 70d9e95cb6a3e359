#pragma once

#include "core/mvvm/a_binding.h"

namespace core::mvvm::view_models {

// Stretches its object along `axis` to the bound value (clamped to [0, 1]) times `length`,
// keeping its other axes. A child that spans 0 to 1 along that axis then grows from the
// object's origin like a bar; at zero the object is hidden, so no flat box is drawn.
class BindFillScale : public ABindingData<float> {
 public:
  // Configuration.
  int axis = 0;
  float length = 1.0f;

 protected:
  void OnValue(const float& value) override;
};

}  // namespace core::mvvm::view_models
