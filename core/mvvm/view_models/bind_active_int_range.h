#pragma once

#include "core/mvvm/a_binding.h"
#include "core/utils/comparison_range.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

// Shows its object while `condition` contains the bound count.
class BindActiveIntRange : public ABindingData<int> {
 public:
  // Configuration.
  utils::ComparisonRange<int> condition;

 protected:
  void OnValue(const int& value) override { Owner().SetActive(condition.Contains(value)); }
};

}  // namespace core::mvvm::view_models
