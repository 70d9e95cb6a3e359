#pragma once

#include "core/mvvm/observable_command.h"
#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"
#include "modules/new_level_ui/ui_button.h"

namespace modules::new_level_ui {

// The Collect button's picture and click.
class UiCollectButtonView : public engine::Component {
 public:
  // Configuration.
  engine::Handle<engine::Image> _image;
  engine::Handle<UiButton> _button;

  // Raised by the button while it is enabled.
  core::mvvm::ObservableCommand<> Clicked;

  // Whether the image takes touches at all.
  void SetInteractable(bool interactable);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription click_;
};

}  // namespace modules::new_level_ui
