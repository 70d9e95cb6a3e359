#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/camera.h"

namespace core::mvvm::view_models {

// Switches which layers its camera draws by the bound flag.
class BindCameraLayerMask : public ABindingData<bool> {
 public:
  // Configuration.
  engine::LayerMask onTrue = 0;
  engine::LayerMask onFalse = 0;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::Camera>(true)->SetCullingMask(value ? onTrue : onFalse);
  }
};

}  // namespace core::mvvm::view_models
