#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

// Shows its object while the bound count meets `condition` under `mode`. Counters often
// change while their screen is being torn down, so an object on its way out is left alone.
class BindActiveInt : public ABindingData<int> {
 public:
  // Configuration.
  ComparsionMode mode = ComparsionMode::Exact;
  int condition = 0;

 protected:
  void OnValue(const int& value) override {
    if (Owner().Destroying() || Owner().MarkedDestroyed()) return;
    Owner().SetActive(Compare(mode, value, condition));
  }
};

}  // namespace core::mvvm::view_models
