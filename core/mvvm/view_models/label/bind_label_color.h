#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/math/color.h"
#include "engine/ui/text_label.h"

namespace core::mvvm::view_models::label {

// Tints the label on its object with the bound colour. Without a label it does nothing
// (none is added).
class BindLabelColor : public ABindingData<engine::Color> {
 protected:
  void OnValue(const engine::Color& value) override {
    if (auto* text = ResolveComponent<engine::TextLabel>(false)) text->SetColor(value);
  }
};

}  // namespace core::mvvm::view_models::label
