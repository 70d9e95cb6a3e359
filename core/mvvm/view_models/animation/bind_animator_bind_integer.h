#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Mirrors the bound count into the animator's integer parameter `parameter`.
class BindAnimatorBindInteger : public ABindingData<int> {
 public:
  // Configuration.
  std::string parameter;

 protected:
  void OnValue(const int& value) override {
    ResolveComponent<engine::Animator>(true)->SetInteger(parameter, value);
  }
};

}  // namespace core::mvvm::view_models::animation
