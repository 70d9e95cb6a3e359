/*
 * Reads and drives a running game for the debug window: it lists boosters and upgrade nodes and
 * carries out cheats on the world, the inventory and the assets. The constructor sorts the given
 * assets into typed handle lists; later calls look each handle up again and skip those that no
 * longer resolve. A cheat that was carried out is dispatched through cheats_ as a record, and
 * Apply turns such a record back into the matching call.
 */
#include "render/debug_overlay_model.h"

#include <algorithm>
#include <limits>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/navigation/navigation_world.h"
#include "engine/ui/rich_text.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/nodes/progression_node.h"

namespace render {

namespace {

using modules::looting::LootableDefinition;
using modules::looting::LootEntry;
using modules::looting::ServiceInventory;
using modules::progression::NodeLevelInfo;
using modules::progression::ProgressionNode;

// An absent cost reads as an empty list. The span only points at the step's cost data, which must
// outlive it.
std::span<const LootEntry> CostOf(const NodeLevelInfo& step) {
  if (!step.cost) return {};
  return {step.cost->data(), step.cost->size()};
}

// Amounts are added whatever they are of, so 30 of one thing and 20 of another make 50; negative
// amounts count as 0.
long long TotalOf(const NodeLevelInfo& step) {
  long long total = 0;
  for (const LootEntry& entry : CostOf(step)) total += std::max(entry.amount, 0);
  return total;
}

// The overlay's font has no icons: an inline sprite reads as its name.
std::string PlainText(std::string_view label) {
  std::string plain;
  for (const engine::TextRun& run : engine::ParseRichText(label)) {
    plain += run.kind == engine::TextRun::Kind::kText ? run.value : " " + run.value;
  }
  return plain;
}

// An inventory whose object is being destroyed counts as none, so callers need just one null
// check.
ServiceInventory* Inventory() {
  ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get();
  return inventory != nullptr && !inventory->Owner().Destroying() ? inventory : nullptr;
}

}  // namespace

DebugOverlayModel::DebugOverlayModel(engine::World& world,
                                     const std::vector<engine::Handle<engine::Asset>>& assets)
    : world_(world) {
  for (const engine::Handle<engine::Asset>& asset : assets) {
    if (auto node = asset.As<ProgressionNode>()) nodes_.push_back(node);
    if (auto currency = asset.As<LootableDefinition>()) currencies_.push_back(currency);
    if (auto booster = asset.As<modules::boosters::BoosterDefinition>()) {
      boosters_.push_back(booster);
    }
  }
}

std::vector<DebugOverlayModel::BoosterRow> DebugOverlayModel::Boosters() const {
  std::vector<BoosterRow> rows;
  for (const auto& handle : boosters_) {
    const modules::boosters::BoosterDefinition* booster = handle.Get();
    if (booster == nullptr) continue;
    const bool active = booster->Active();
    rows.push_back({booster->Name(), active, active ? booster->Estimates() : 0.0f});
  }
  return rows;
}

bool DebugOverlayModel::Boost(std::size_t index, float seconds) {
  // `index` counts live boosters only, as the rows of Boosters() do: with the second of three
  // gone, index 1 is the third.
  std::size_t live = 0;
  for (const auto& handle : boosters_) {
    modules::boosters::BoosterDefinition* booster = handle.Get();
    if (booster == nullptr) continue;
    if (live++ == index) {
      booster->AddSeconds(seconds);
      cheats_.Dispatch(DebugCheat{DebugCheat::Kind::kBoost, seconds, index});
      return true;
    }
  }
  return false;
}

std::size_t DebugOverlayModel::NavigationAgents() const {
  return world_.Navigation().AgentCount();
}

std::optional<std::size_t> DebugOverlayModel::TweenQueues() const {
  const auto runner =
      core::dependency_management::KelLocator::Resolve<core::ez_tween::EZRunner>(true);
  if (runner.Get() == nullptr) return std::nullopt;
  return runner->ScheduledCount();
}

void DebugOverlayModel::SetTimeScale(float scale) {
  // The world gets the clamped value, the record the one asked for; Apply comes back through here
  // and clamps it again.
  world_.SetTimeScale(std::clamp(scale, 0.0f, kMaxTimeScale));
  cheats_.Dispatch(DebugCheat{DebugCheat::Kind::kTimeScale, scale, 0});
}

std::vector<DebugOverlayModel::NodeRow> DebugOverlayModel::Nodes() const {
  std::vector<NodeRow> rows;
  ServiceInventory* inventory = Inventory();
  for (const auto& handle : nodes_) {
    const ProgressionNode* node = handle.Get();
    if (node == nullptr) continue;
    NodeRow row;
    row.name = !node->analyticsName.empty() ? node->analyticsName
               : !node->Name().empty()      ? node->Name()
                                            : node->Guid();
    row.level = node->Level().Value();
    row.maxLevel = static_cast<int>(node->upgrades.size());
    row.unlocked = node->IsUnlocked();
    if (const NodeLevelInfo* next = node->NextUpgrade()) {
      row.nextCost = PlainText(next->BuildUpgradeLabel());
      // Empty is kept for a node with no next upgrade, so a blank label needs a word of its own.
      if (row.nextCost.empty()) row.nextCost = "FREE";
      row.affordable = row.unlocked && inventory != nullptr && inventory->CanPay(CostOf(*next));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

LootableDefinition* DebugOverlayModel::Currency() const {
  if (ServiceInventory* inventory = Inventory()) {
    const auto& known = inventory->Account().Cache();
    for (const auto& currency : currencies_) {
      // A live currency already in the account's cache wins over the first live one in the list,
      // which is the fallback below.
      if (currency.Get() != nullptr && known.contains(currency)) return currency.Get();
    }
  }
  for (const auto& currency : currencies_) {
    if (currency.Get() != nullptr) return currency.Get();
  }
  return nullptr;
}

bool DebugOverlayModel::AddMoney(int amount) {
  ServiceInventory* inventory = Inventory();
  LootableDefinition* currency = Currency();
  // Everything is checked before the first change, so a refusal neither pays out nor dispatches a
  // record.
  if (inventory == nullptr || currency == nullptr || amount <= 0) return false;
  inventory->Receive(*currency, amount, core::analytics::LootTransactionReason::Other, "Debug");
  cheats_.Dispatch(DebugCheat{DebugCheat::Kind::kAddMoney, static_cast<float>(amount), 0});
  return true;
}

ProgressionNode* DebugOverlayModel::BuyNextNode() {
  ServiceInventory* inventory = Inventory();
  if (inventory == nullptr) return nullptr;
  ProgressionNode* best = nullptr;
  long long bestTotal = std::numeric_limits<long long>::max();
  for (const auto& handle : nodes_) {
    ProgressionNode* node = handle.Get();
    if (node == nullptr || !node->IsUnlocked()) continue;
    const NodeLevelInfo* next = node->NextUpgrade();
    if (next == nullptr || !inventory->CanPay(CostOf(*next))) continue;
    const long long total = TotalOf(*next);
    // Strictly less, so the earlier node wins a tie: totals of 50, 30 and 30 pick the second.
    if (total < bestTotal) {
      best = node;
      bestTotal = total;
    }
  }
  if (best == nullptr) return nullptr;
  // Paying comes first, so a refused payment returns before Upgrade is called. The step is asked
  // for here, while it is still the one to be bought.
  if (!inventory->TryPay(CostOf(*best->NextUpgrade()))) return nullptr;
  best->Upgrade(false);
  // The record names no node, so Apply buys whatever is cheapest at that moment.
  cheats_.Dispatch(DebugCheat{DebugCheat::Kind::kBuyNode, 0.0f, 0});
  return best;
}

// Each case goes through the public method, which dispatches a record again when it acts, so a
// listener on cheats_ that called Apply on the same model would go round in circles.
bool DebugOverlayModel::Apply(const DebugCheat& cheat) {
  switch (cheat.kind) {
    case DebugCheat::Kind::kTimeScale:
      SetTimeScale(cheat.value);
      return true;
    case DebugCheat::Kind::kAddMoney:
      return AddMoney(static_cast<int>(cheat.value));
    case DebugCheat::Kind::kBuyNode:
      return BuyNextNode() != nullptr;
    case DebugCheat::Kind::kBoost:
      return Boost(cheat.index, cheat.value);
  }
  return false;
}

}  // namespace render
