/*
 * Shows an action's cooldown as text and performs the action again as soon as it recharges, so the
 * countdown loops. Ticks from the shared definition set TimerText, whose subscription writes the
 * label.
 */
#include "modules/rechargeable_actions/fake_timer_offer_button_view_model.h"

#include "modules/rechargeable_actions/countdown_text.h"

namespace modules::rechargeable_actions {

const core::mvvm::PropertyTable& FakeTimerOfferButtonViewModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("TimerText", &FakeTimerOfferButtonViewModel::TimerText);
  return table;
}

void FakeTimerOfferButtonViewModel::OnStart() {
  RechargeableActionHandler* handler = _rechargeableActionHandler.Get();
  RechargeableActionDefinition* definition = handler != nullptr ? handler->Definition() : nullptr;
  if (definition == nullptr) return;
  listening_.push_back(TimerText.Subscribe([this](const std::string& text) {
    if (engine::TextLabel* label = _remainingTimeOutput.Get()) label->SetText(text);
  }));
  listening_.push_back(definition->CooldownTick.Subscribe(
      [this](float remaining) { TimerText.SetValue(CountdownText(remaining)); }));
  listening_.push_back(
      definition->Recharged.Subscribe([definition] { definition->Performed.Emit(); }));
  // The subscriptions must already stand here, as the handler answers Performed with a tick that
  // supplies the first text. A cooldown already running is shown from RemainingTime instead: 90
  // seconds gives 00:01:30.
  if (!definition->InCooldown.Value()) {
    definition->Performed.Emit();
  } else {
    TimerText.SetValue(CountdownText(definition->RemainingTime.Value()));
  }
}

void FakeTimerOfferButtonViewModel::OnDestroy() {
  // The listeners capture this, so they must not outlive the object.
  listening_.clear();
}

}  // namespace modules::rechargeable_actions
