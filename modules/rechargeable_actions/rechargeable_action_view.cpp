/*
 * Switches an action's button between two looks and passes its clicks on as ButtonClicked. Both
 * looks go through SetButtonShown, which gives the button and its caption one state and the
 * countdown the opposite. Creation starts from the ready look, before any presenter has drawn one.
 */
#include "modules/rechargeable_actions/rechargeable_action_view.h"

#include "engine/objects/game_object.h"
#include "modules/rechargeable_actions/countdown_text.h"

namespace modules::rechargeable_actions {

void RechargeableActionView::OnCreate() {
  if (new_level_ui::UiButton* button = _button.Get()) {
    click_ = button->OnClick.Subscribe([this] { ButtonClicked.Emit(); });
  }
  ShowReady();
  Set().Add(engine::Handle<RechargeableActionView>(this));
}

void RechargeableActionView::OnDestroy() {
  Set().Remove(engine::Handle<RechargeableActionView>(this));
  click_.Reset();
}

// Whole owner objects are switched, so the countdown label needs an object of its own: on the
// button's object, the last call would win.
void RechargeableActionView::SetButtonShown(bool shown) {
  if (new_level_ui::UiButton* button = _button.Get()) button->Owner().SetActive(shown);
  if (engine::TextLabel* caption = _buttonText.Get()) caption->Owner().SetActive(shown);
  if (engine::TextLabel* remaining = _remainingText.Get()) remaining->Owner().SetActive(!shown);
}

void RechargeableActionView::ShowReady() {
  SetButtonShown(true);
}

void RechargeableActionView::ShowCooldown(float remainingSeconds) {
  SetButtonShown(false);
  // Written at once so that the label does not show the previous cooldown's last number until the
  // next tick.
  ShowRemaining(remainingSeconds);
}

void RechargeableActionView::ShowRemaining(float remainingSeconds) {
  if (engine::TextLabel* remaining = _remainingText.Get()) {
    remaining->SetText(CountdownText(remainingSeconds));
  }
}

}  // namespace modules::rechargeable_actions
