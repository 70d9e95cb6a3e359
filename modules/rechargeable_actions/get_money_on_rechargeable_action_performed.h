#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_command.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/looting/loot/loot_entry.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/rechargeable_actions/loot_reward.h"
#include "modules/rechargeable_actions/rechargeable_action_model.h"

namespace modules::rechargeable_actions {

// Pays for each use of an action: a fixed hard-currency entry, or the current venue's money
// by the venue's level index.
class GetMoneyOnRechargeableActionPerformed : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<LootReward> _lootReward;
  bool _isHardCurrency = false;
  looting::LootEntry _hardLootEntry;
  engine::Handle<RechargeableActionModel> _rechargeableActionModel;
  // The money paid while no levels map names the venue being played.
  engine::Handle<looting::LootableDefinition> _defaultCurrency;

  core::mvvm::ObservableCommand<const looting::LootableDefinition*> MoneyReceived;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pay();

  engine::Subscription performed_;
};

}  // namespace modules::rechargeable_actions
