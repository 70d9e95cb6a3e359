#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

// Shows its object while the bound number meets `condition` under `mode`.
class BindActiveFloat : public ABindingData<float> {
 public:
  // Configuration.
  ComparsionMode mode = ComparsionMode::Exact;
  float condition = 0.0f;

 protected:
  void OnValue(const float& value) override { Owner().SetActive(Compare(mode, value, condition)); }
};

}  // namespace core::mvvm::view_models
