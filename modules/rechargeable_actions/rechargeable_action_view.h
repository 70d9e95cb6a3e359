#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/observable_command.h"
#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/text_label.h"
#include "modules/new_level_ui/ui_button.h"

namespace modules::rechargeable_actions {

// An action's button: pressable with its caption while ready, a countdown while recharging.
// Every live one is in its set, for whoever looks for the buttons on screen.
class RechargeableActionView : public engine::Component {
 public:
  static core::dependency_management::EntitySet<RechargeableActionView>& Set() {
    return core::dependency_management::KelLocator::Set<RechargeableActionView>();
  }
  new_level_ui::UiButton* Button() const { return _button.Get(); }

  // Configuration.
  engine::Handle<new_level_ui::UiButton> _button;
  engine::Handle<engine::TextLabel> _buttonText;
  engine::Handle<engine::TextLabel> _remainingText;

  core::mvvm::ObservableCommand<> ButtonClicked;

  void ShowReady();
  void ShowCooldown(float remainingSeconds);
  void ShowRemaining(float remainingSeconds);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetButtonShown(bool shown);

  engine::Subscription click_;
};

}  // namespace modules::rechargeable_actions
