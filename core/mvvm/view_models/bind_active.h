#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

// Shows its object while the bound flag differs from `invert`, hides it otherwise.
class BindActive : public ABindingData<bool> {
 public:
  // Configuration.
  bool invert = false;

 protected:
  void OnValue(const bool& value) override { Owner().SetActive(value != invert); }
};

}  // namespace core::mvvm::view_models
