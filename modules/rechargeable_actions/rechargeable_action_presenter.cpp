/*
 * Connects an action's model to its button in both directions. A click emits the definition's
 * Performed, and changes of its cooldown flag bring the ready look or the countdown back to the
 * view. Ticks only rewrite the remaining time. The subscriptions last from enable to disable, and
 * the first look is drawn on start.
 */
#include "modules/rechargeable_actions/rechargeable_action_presenter.h"

namespace modules::rechargeable_actions {

void RechargeableActionPresenter::OnEnable() {
  RechargeableActionModel* model = _model.Get();
  RechargeableActionView* view = _view.Get();
  RechargeableActionDefinition* definition = model != nullptr ? model->Definition() : nullptr;
  if (definition == nullptr || view == nullptr) return;
  // The lambda keeps the definition found at enable, so a different one given to the model later
  // gets no clicks until the next enable.
  listening_.push_back(
      view->ButtonClicked.Subscribe([definition] { definition->Performed.Emit(); }));
  // The look follows the cooldown flag, which the handler sets on use and on recharge,
  // whichever of the two hears the use first.
  listening_.push_back(definition->InCooldown.Subscribe([this](bool) { Refresh(); }));
  listening_.push_back(definition->CooldownTick.Subscribe([this](float remaining) {
    if (RechargeableActionView* v = _view.Get()) v->ShowRemaining(remaining);
  }));
}

void RechargeableActionPresenter::OnDisable() {
  // Without this, enabling again would add a second set of subscriptions and one click would emit
  // Performed twice.
  listening_.clear();
}

void RechargeableActionPresenter::OnStart() {
  Refresh();
}

void RechargeableActionPresenter::Refresh() {
  RechargeableActionModel* model = _model.Get();
  RechargeableActionView* view = _view.Get();
  const RechargeableActionDefinition* definition = model != nullptr ? model->Definition() : nullptr;
  if (definition == nullptr || view == nullptr) return;
  if (definition->InCooldown.Value()) {
    view->ShowCooldown(definition->RemainingTime.Value());
  } else {
    view->ShowReady();
  }
}

}  // namespace modules::rechargeable_actions
