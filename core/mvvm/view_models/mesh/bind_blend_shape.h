#pragma once

#include <algorithm>

#include "core/mvvm/a_binding.h"
#include "engine/presentation/skinned_mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

// Bends a blend shape of the skinned mesh: the value 0..1 (clamped) spans
// `minValue`..`maxValue` of its weight.
class BindBlendShape : public ABindingData<float> {
 public:
  // Configuration.
  int index = 0;
  float minValue = 0.0f;
  float maxValue = 100.0f;

 protected:
  void OnValue(const float& value) override {
    const float k = std::clamp(value, 0.0f, 1.0f);
    ResolveComponent<engine::SkinnedMeshRenderer>(true)->SetBlendShapeWeight(
        index, minValue + (maxValue - minValue) * k);
  }
};

}  // namespace core::mvvm::view_models::mesh
