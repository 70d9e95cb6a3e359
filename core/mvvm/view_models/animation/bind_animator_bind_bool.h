#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Mirrors the bound flag into the animator's bool parameter `parameter`.
class BindAnimatorBindBool : public ABindingData<bool> {
 public:
  // Configuration.
  std::string parameter;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::Animator>(true)->SetBool(parameter, value);
  }
};

}  // namespace core::mvvm::view_models::animation
