#pragma once

#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/rechargeable_actions/rechargeable_action_model.h"
#include "modules/rechargeable_actions/rechargeable_action_view.h"

namespace modules::rechargeable_actions {

// Turns the button's click into the action's use and shows ready or the countdown.
class RechargeableActionPresenter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<RechargeableActionModel> _model;
  engine::Handle<RechargeableActionView> _view;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Refresh();

  std::vector<engine::Subscription> listening_;
};

}  // namespace modules::rechargeable_actions
