#pragma once

#include "core/mvvm/a_binding.h"
#include "core/utils/comparison_range.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

// Shows its object while `condition` contains the bound number.
class BindActiveFloatRange : public ABindingData<float> {
 public:
  // Configuration.
  utils::ComparisonRange<float> condition;

 protected:
  void OnValue(const float& value) override { Owner().SetActive(condition.Contains(value)); }
};

}  // namespace core::mvvm::view_models
