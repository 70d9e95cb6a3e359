#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Sets the animator's trigger `parameter` on each emission of the bound command.
class BindAnimatorBindTrigger : public ABindingCommand<> {
 public:
  // Configuration.
  std::string parameter;

 protected:
  void OnCommand() override { ResolveComponent<engine::Animator>(true)->SetTrigger(parameter); }
};

}  // namespace core::mvvm::view_models::animation
