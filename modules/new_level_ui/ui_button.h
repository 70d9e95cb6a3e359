#pragma once

#include "core/mvvm/observable_command.h"
#include "engine/objects/component.h"
#include "engine/ui/pointer_handlers.h"

namespace modules::new_level_ui {

// A canvas button: a click on its graphic emits OnClick while the button is enabled.
// Whether the click reaches it at all is up to the graphic's raycast target.
class UiButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  core::mvvm::ObservableCommand<> OnClick;

  void OnPointerClick(const engine::PointerEventData& /*event*/) override {
    if (IsActiveAndEnabled()) OnClick.Emit();
  }
};

}  // namespace modules::new_level_ui
