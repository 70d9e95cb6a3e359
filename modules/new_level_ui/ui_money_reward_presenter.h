#pragma once

#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/new_level_ui/ui_money_reward_model.h"
#include "modules/new_level_ui/ui_money_reward_view.h"

namespace modules::new_level_ui {

// Shows one money line of the card as its model says. Without configured parts it uses
// the model and view on its own object.
class UiMoneyRewardPresenter : public engine::Component {
 public:
  // Configuration.
  engine::Handle<UiMoneyRewardModel> _model;
  engine::Handle<UiMoneyRewardView> _view;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  UiMoneyRewardView* View();
  void Refresh();

  engine::Subscription visible_;
  engine::Subscription loot_;
};

}  // namespace modules::new_level_ui
