/*
 * Sells the node's next step in a single payment. OnEnter judges whether the visit can pay, OnStay
 * fills Accumulation while the player stands still, and a full pad starts Purchase, which takes
 * the price, waits and calls Raise. `raisePending_` marks the time between payment and level, so
 * that either the waiting task or OnDestroy gives the level, but not both. Apart from visits,
 * balance subscriptions keep Affordable current for the next step's currencies.
 */
#include "modules/progression/model_upgrade_trigger.h"

#include <span>

#include "engine/objects/transform.h"
#include "engine/world/world.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::progression {

namespace {

// A step without a cost yields an empty span. Otherwise the span points into `step`, so it must
// not outlive it.
std::span<const looting::LootEntry> CostOf(const NodeLevelInfo& step) {
  if (!step.cost.has_value()) return {};
  return std::span<const looting::LootEntry>(*step.cost);
}

}  // namespace

const core::mvvm::PropertyTable& ModelUpgradeTrigger::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AUpgradePad::Table())
          .Add("Accumulation", &ModelUpgradeTrigger::Accumulation)
          .Add("CanPay", &ModelUpgradeTrigger::CanPay)
          .Add("Affordable", &ModelUpgradeTrigger::Affordable)
          .Add("UpgradeLabel", &ModelUpgradeTrigger::UpgradeLabel)
          .Add("ChannelTick", &ModelUpgradeTrigger::ChannelTick)
          .Add("ChannelPay", &ModelUpgradeTrigger::ChannelPay)
          .Add("ChannelBuy", &ModelUpgradeTrigger::ChannelBuy);
  return table;
}

void ModelUpgradeTrigger::OnCreate() {
  AUpgradePad::OnCreate();
  ListenToNode();
}

void ModelUpgradeTrigger::OnStart() {
  AUpgradePad::OnStart();
  // The inventory may come up after the pad was made.
  WatchPrice();
}

void ModelUpgradeTrigger::OnDestroy() {
  balances_.clear();
  // The money is already taken: leaving the venue or quitting must not lose its level.
  Raise();
  AUpgradePad::OnDestroy();
}

void ModelUpgradeTrigger::OnNodeLevel(int level) {
  AUpgradePad::OnNodeLevel(level);
  // The price belongs to the next step, so a level change replaces the label and moves the balance
  // subscriptions to the new currencies. After the last step the label is empty.
  const NodeLevelInfo* next = NextUpgrade();
  if (next != nullptr) {
    next->BuildUpgradeLabelInto(priceText_);
  } else {
    priceText_.clear();
  }
  UpgradeLabel.Assign(priceText_);
  WatchPrice();
}

void ModelUpgradeTrigger::WatchPrice() {
  // Subscriptions to the previous step's currencies go first; otherwise they would pile up with
  // each level.
  balances_.clear();
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const NodeLevelInfo* next = NextUpgrade();
  if (inventory != nullptr && next != nullptr) {
    for (const looting::LootEntry& entry : CostOf(*next)) {
      if (const looting::LootableDefinition* type = entry.type.Get()) {
        balances_.push_back(inventory->GetBalance(*type).Subscribe(
            [this](const int& /*balance*/) { RefreshAffordable(); }));
      }
    }
  }
  // Called directly as well, because a step without a cost or a missing inventory leaves no
  // subscription that could refresh the value.
  RefreshAffordable();
}

void ModelUpgradeTrigger::RefreshAffordable() {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const NodeLevelInfo* next = NextUpgrade();
  Affordable.SetValue(inventory != nullptr && next != nullptr && inventory->CanPay(CostOf(*next)));
}

void ModelUpgradeTrigger::OnEnter(const triggers::SignalTrigger& /*signal*/) {
  if (!HasStepToSell()) return;
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // Money gained during the visit does not open the pad; the player has to enter again.
  CanPay.SetValue(inventory != nullptr && inventory->CanPay(CostOf(*NextUpgrade())));
  UpgradeVisible.SetValue(true);
  Accumulation.SetValue(0.0f);
  HapticTimer = 0.0f;
}

void ModelUpgradeTrigger::OnStay(const triggers::SignalTrigger& signal) {
  if (!CanPay.Value()) return;
  // Moving only pauses the fill, and Accumulation keeps its value. UpgradeVisible is cleared when
  // the pad fills, which stops further ticks from starting another purchase while the player
  // stays.
  if (!IsStill(signal) || NextUpgrade() == nullptr || !UpgradeVisible.Value()) return;
  const float dt = GetWorld().Time().deltaTime;
  HapticTimer += dt;
  // The timer restarts from zero and drops the remainder: with a step of 0.5 s and frames of 0.2
  // s, a tick comes every 0.6 s.
  if (HapticTimer > vibrationStep) {
    HapticTimer = 0.0f;
    ChannelTick.Emit();
    PlayLightHaptic();
  }
  // A pad without a fill time fills at once.
  const float fill = duration > 0.0f ? dt / duration : 1.0f;
  // With a duration of 3 s and frames of 0.02 s, each frame adds about 0.0067, so the pad is full
  // after about 150 frames.
  Accumulation.SetValue(Accumulation.Value() + fill);
  if (Accumulation.Value() < 1.0f) return;
  OnExit(signal);
  StartTask(Purchase(signal.Invoker));
}

void ModelUpgradeTrigger::OnExit(const triggers::SignalTrigger& /*signal*/) {
  Accumulation.SetValue(0.0f);
  UpgradeVisible.SetValue(false);
}

engine::Task<> ModelUpgradeTrigger::Purchase(engine::Handle<triggers::TriggerInvoker> player) {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const NodeLevelInfo* step = NextUpgrade();
  // During the wait the node has not risen yet, so NextUpgrade would still give the step just paid
  // for; the pending flag prevents paying for it twice.
  if (inventory == nullptr || step == nullptr || raisePending_) co_return;
  // CanPay dates from the moment of entering and the balance may have dropped since, so the
  // payment itself decides.
  if (!inventory->TryPay(CostOf(*step))) co_return;
  // Set before the wait, so that a pad destroyed meanwhile still gives the paid level from
  // OnDestroy.
  raisePending_ = true;
  if (const triggers::TriggerInvoker* from = player.Get()) {
    for (const looting::LootEntry& entry : CostOf(*step)) entry.Animate(from->Tf(), Tf());
  }
  ChannelPay.Emit();
  auto wait = engine::WaitSeconds(kRaiseDelaySeconds);
  co_await wait;
  Raise();
}

void ModelUpgradeTrigger::Raise() {
  if (!raisePending_) return;
  // Cleared before the node is raised, so that a call arriving during or after the upgrade cannot
  // give a second level for one payment.
  raisePending_ = false;
  if (ProgressionNode* target = node.Get()) target->Upgrade(false);
  ChannelBuy.Emit();
}

}  // namespace modules::progression
