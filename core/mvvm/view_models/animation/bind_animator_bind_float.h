#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Mirrors the bound number into the animator's float parameter `parameter`.
class BindAnimatorBindFloat : public ABindingData<float> {
 public:
  // Configuration.
  std::string parameter;

 protected:
  void OnValue(const float& value) override {
    ResolveComponent<engine::Animator>(true)->SetFloat(parameter, value);
  }
};

}  // namespace core::mvvm::view_models::animation
