/*
 * Registers the module's content types, tying each field's text name to the member it fills. Two
 * types are assets and the others are components that refer to them or to one another. The text
 * names are separate from the C++ names, so renaming a member does not by itself rename the field.
 */
#include "modules/rechargeable_actions/rechargeable_actions_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/rechargeable_actions/fake_timer_offer_button_view_model.h"
#include "modules/rechargeable_actions/get_money_on_rechargeable_action_performed.h"
#include "modules/rechargeable_actions/loot_reward.h"
#include "modules/rechargeable_actions/rechargeable_action_definition.h"
#include "modules/rechargeable_actions/rechargeable_action_handler.h"
#include "modules/rechargeable_actions/rechargeable_action_model.h"
#include "modules/rechargeable_actions/rechargeable_action_presenter.h"
#include "modules/rechargeable_actions/rechargeable_action_view.h"

namespace modules::rechargeable_actions {

void RegisterTypes(engine::TypeRegistry& registry) {
  using engine::checks::NotNegative;
  // The definition is the meeting point of the module: the model and the handler each have a field
  // for one, and the button shows the cooldown of the model's. Both must name the same asset for
  // the handler's cooldown to appear on the button.
  registry.Asset<RechargeableActionDefinition>("RechargeableActionDefinition")
      .Field("_node", &RechargeableActionDefinition::_node);
  registry.Asset<LootReward>("LootReward").Field("_rewards", &LootReward::_rewards);
  // Both durations may be zero but not negative: 0 and 1.5 pass the check, -1 does not.
  registry.Component<RechargeableActionHandler>("RechargeableActionHandler")
      .Field("_cooldownInSeconds", &RechargeableActionHandler::_cooldownInSeconds,
             NotNegative<float>())
      .Field("_tickCooldown", &RechargeableActionHandler::_tickCooldown, NotNegative<float>())
      .Field("_definition", &RechargeableActionHandler::_definition);
  registry.Component<RechargeableActionModel>("RechargeableActionModel")
      .Field("_definition", &RechargeableActionModel::_definition);
  // The view tests each of these three before use, so a button without a caption or a countdown
  // label still works.
  registry.Component<RechargeableActionView>("RechargeableActionView")
      .Field("_button", &RechargeableActionView::_button)
      .Field("_buttonText", &RechargeableActionView::_buttonText)
      .Field("_remainingText", &RechargeableActionView::_remainingText);
  // Both are needed: with either one unset the presenter subscribes to nothing and draws nothing.
  registry.Component<RechargeableActionPresenter>("RechargeableActionPresenter")
      .Field("_model", &RechargeableActionPresenter::_model)
      .Field("_view", &RechargeableActionPresenter::_view);
  // Refers to the action through its model component, while the type registered after it refers to
  // the handler.
  registry.Component<GetMoneyOnRechargeableActionPerformed>("GetMoneyOnRechargeableActionPerformed")
      .Field("_lootReward", &GetMoneyOnRechargeableActionPerformed::_lootReward)
      .Field("_isHardCurrency", &GetMoneyOnRechargeableActionPerformed::_isHardCurrency)
      .Field("_hardLootEntry", &GetMoneyOnRechargeableActionPerformed::_hardLootEntry)
      .Field("_rechargeableActionModel",
             &GetMoneyOnRechargeableActionPerformed::_rechargeableActionModel)
      .Field("_defaultCurrency", &GetMoneyOnRechargeableActionPerformed::_defaultCurrency);
  registry.Component<FakeTimerOfferButtonViewModel>("FakeTimerOfferButtonViewModel")
      .Field("_rechargeableActionHandler",
             &FakeTimerOfferButtonViewModel::_rechargeableActionHandler)
      .Field("_remainingTimeOutput", &FakeTimerOfferButtonViewModel::_remainingTimeOutput);
}

}  // namespace modules::rechargeable_actions
