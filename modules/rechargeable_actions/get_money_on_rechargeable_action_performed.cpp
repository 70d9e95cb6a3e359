/*
 * Turns each use of an action into a payment to the inventory. The subscription to Performed lasts
 * from OnEnable to OnDisable, and Pay chooses the currency and amount anew each time.
 * MoneyReceived follows the payment, so its listeners run after the inventory was called.
 */
#include "modules/rechargeable_actions/get_money_on_rechargeable_action_performed.h"

#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::rechargeable_actions {

void GetMoneyOnRechargeableActionPerformed::OnEnable() {
  RechargeableActionModel* model = _rechargeableActionModel.Get();
  RechargeableActionDefinition* definition = model != nullptr ? model->Definition() : nullptr;
  if (definition == nullptr) return;
  performed_ = definition->Performed.Subscribe([this] { Pay(); });
}

void GetMoneyOnRechargeableActionPerformed::OnDisable() {
  performed_.Reset();
}

void GetMoneyOnRechargeableActionPerformed::Pay() {
  auto* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  if (inventory == nullptr) return;
  using core::analytics::LootTransactionReason;
  // The flag alone is not enough: without a hard-currency type, payment falls through to the
  // venue's money.
  if (_isHardCurrency && _hardLootEntry.type.Get() != nullptr) {
    const looting::LootableDefinition* hard = _hardLootEntry.type.Get();
    inventory->Receive(*hard, _hardLootEntry.amount, LootTransactionReason::Other);
    MoneyReceived.Emit(hard);
    return;
  }
  engine::Handle<looting::LootableDefinition> currency = _defaultCurrency;
  // The default stands when there is no map or the map names no current lootable.
  if (const auto* map = levels_map::LevelsMapModel::Container().Resolve(true).Get()) {
    if (looting::LootableDefinition* played = map->TryGetCurrentLootableDefinition()) {
      currency = engine::Handle<looting::LootableDefinition>(played);
    }
  }
  using level_management::manager::ServiceSceneManager;
  const ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  // Without a scene manager the level counts as 0, which pays the table's first amount.
  const int level = manager != nullptr ? manager->Current.Value() : 0;
  const LootReward* reward = _lootReward.Get();
  const looting::LootableDefinition* money = currency.Get();
  // Leaving here pays nothing and emits nothing. An empty reward table does not stop here: it pays
  // 0 and still emits MoneyReceived.
  if (reward == nullptr || money == nullptr) return;
  inventory->Receive(*money, reward->GetReward(level), LootTransactionReason::Other);
  MoneyReceived.Emit(money);
}

}  // namespace modules::rechargeable_actions
