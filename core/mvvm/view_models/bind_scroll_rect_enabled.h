#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/ui/scroll_rect.h"

namespace core::mvvm::view_models {

// Lets its scroll view be dragged only while the bound flag is set.
class BindScrollRectEnabled : public ABindingData<bool> {
 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::ScrollRect>(true)->SetEnabled(value);
  }
};

}  // namespace core::mvvm::view_models
