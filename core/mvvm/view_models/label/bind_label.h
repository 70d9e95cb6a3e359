#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/label/format_mask.h"
#include "engine/ui/text_label.h"

namespace core::mvvm::view_models::label {

// Writes the bound text, set into `mask`, into the label on its object. Without a label
// it does nothing (none is added).
class BindLabel : public ABindingData<std::string> {
 public:
  // Configuration.
  std::string mask = "{0}";

 protected:
  void OnValue(const std::string& value) override {
    if (auto* text = ResolveComponent<engine::TextLabel>(false)) {
      FormatMaskInto(formatted_, mask, value);
      text->SetText(formatted_);
    }
  }

 private:
  std::string formatted_;  // kept, so a label counting up every frame keeps its room
};

}  // namespace core::mvvm::view_models::label
