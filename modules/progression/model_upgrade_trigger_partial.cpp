/*
 * Collects the price of the node's next step by moving whole units from the inventory to the pad's
 * own account. OnStay raises `payStep_` and calls PayTick, which moves at most one instalment,
 * refreshes the label and progress, and then tries to pay the full cost from the account. Success
 * raises the node. Leaving the pad only hides it, so the account keeps what was paid.
 */
#include "modules/progression/model_upgrade_trigger_partial.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/objects/transform.h"
#include "engine/world/world.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::progression {

const core::mvvm::PropertyTable& ModelUpgradeTriggerPartial::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AUpgradePad::Table())
          .Add("UpgradeLabel", &ModelUpgradeTriggerPartial::UpgradeLabel)
          .Add("UpgradeProgress", &ModelUpgradeTriggerPartial::UpgradeProgress);
  return table;
}

looting::LootAccount* ModelUpgradeTriggerPartial::Account() {
  // The account's key contains the node's guid, so it cannot be made before the node is known.
  // Without a node nothing is stored, and the next call tries again.
  if (!account_) {
    const ProgressionNode* target = node.Get();
    if (target == nullptr) return nullptr;
    account_ = std::make_unique<looting::LootAccount>(kAccountPrefix + target->Guid(),
                                                      GetWorld().GetPrefs());
  }
  return account_.get();
}

void ModelUpgradeTriggerPartial::OnStart() {
  ListenToNode();
}

void ModelUpgradeTriggerPartial::OnNodeLevel(int level) {
  AUpgradePad::OnNodeLevel(level);
  RefreshPrice();
}

void ModelUpgradeTriggerPartial::RefreshPrice() {
  const NodeLevelInfo* next = NextUpgrade();
  looting::LootAccount* account = Account();
  // With no further step or no node, the label and progress keep their last values.
  if (next == nullptr || account == nullptr) return;
  UpgradeLabel.SetValue(next->BuildEstimateLabel(*account));
  UpgradeProgress.SetValue(next->CalculateProgress(*account));
}

void ModelUpgradeTriggerPartial::OnEnter(const triggers::SignalTrigger& /*signal*/) {
  if (!HasStepToSell()) return;
  UpgradeVisible.SetValue(true);
  payStep_ = 1.0f;
}

void ModelUpgradeTriggerPartial::OnStay(const triggers::SignalTrigger& signal) {
  if (!IsStill(signal) || !HasStepToSell() || !UpgradeVisible.Value()) return;
  // With the default 0.02 the step reaches 2 after about 50 ticks; as only whole units move, a
  // tick pays one unit until then.
  payStep_ += payAcceleration;
  PayTick(signal);
}

void ModelUpgradeTriggerPartial::OnExit(const triggers::SignalTrigger& /*signal*/) {
  UpgradeVisible.SetValue(false);
}

void ModelUpgradeTriggerPartial::PayTick(const triggers::SignalTrigger& signal) {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  looting::LootAccount* account = Account();
  const NodeLevelInfo* next = NextUpgrade();
  if (inventory == nullptr || account == nullptr || next == nullptr) return;
  const std::span<const looting::LootEntry> cost =
      next->cost.has_value() ? std::span<const looting::LootEntry>(*next->cost)
                             : std::span<const looting::LootEntry>();

  for (const looting::LootEntry& entry : cost) {
    const looting::LootableDefinition* type = entry.type.Get();
    if (type == nullptr) continue;
    const double owed = static_cast<double>(entry.amount) - account->GetAmount(*type);
    const double held = inventory->GetAmount(*type);
    // The smallest of pace, debt and balance decides: a pace of 3.4 with 5 owed and 10 held moves
    // 3 units, but with 2 owed it moves 2.
    const double instalment = std::min({static_cast<double>(payStep_), owed, held});
    // Passes over a currency that is fully paid or that the player has run out of, so the next one
    // gets its turn.
    if (instalment < 1.0) continue;
    const int whole = static_cast<int>(std::floor(instalment));
    // Straight between the two accounts: this is a transfer, not a spend.
    inventory->Account().Pay(*type, whole);
    account->Receive(*type, whole);
    if (const engine::Transform* player = PlayerTf(signal)) {
      looting::LootEntry(entry.type, whole).Animate(*player, Tf());
    }
    RefreshPrice();
    // Only one currency moves per tick, so a mixed price is paid in the order of its entries.
    break;
  }

  // Tried even when nothing moved in this tick, so a price already covered by stored instalments
  // still completes.
  if (!account->TryPay(cost)) return;
  RefreshPrice();
  payStep_ = 1.0f;
  // Raised only after the account has paid, so that a price refresh caused by the new level does
  // not count the old step's money.
  if (ProgressionNode* target = node.Get()) target->Upgrade(false);
}

}  // namespace modules::progression
