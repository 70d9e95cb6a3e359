#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/ui/layout_element.h"

namespace core::mvvm::view_models {

// Takes its element out of the layout group's line while the bound flag differs from
// `invert`.
class BindLayoutElementExclude : public ABindingData<bool> {
 public:
  // Configuration.
  bool invert = false;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::LayoutElement>(true)->SetIgnoreLayout(value != invert);
  }
};

}  // namespace core::mvvm::view_models
