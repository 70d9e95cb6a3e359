#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/ui/layout_group.h"

namespace core::mvvm::view_models {

// Lets its layout group arrange the children only while the bound flag is set.
class BindLayoutGroupEnabled : public ABindingData<bool> {
 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::LayoutGroup>(true)->SetEnabled(value);
  }
};

}  // namespace core::mvvm::view_models
