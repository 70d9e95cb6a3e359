#include "app/sim_stats.h"

#include <algorithm>
#include <variant>

#include "modules/progression/nodes/progression_node.h"

namespace bistro::app {
namespace {

using core::analytics::EventLootTransaction;
using core::analytics::EventNodeUpgraded;
using core::analytics::LootTransactionReason;
using core::analytics::LootTransactionType;

// A step that had a price: bought, not earned.
bool HadPrice(const modules::progression::ProgressionNode& node, int level) {
  const int step = level - 1;
  if (step < 0 || static_cast<std::size_t>(step) >= node.upgrades.size()) return false;
  const auto& cost = node.upgrades[static_cast<std::size_t>(step)].cost;
  return cost.has_value() && !cost->empty();
}

}  // namespace

void SimStats::Send(const core::analytics::AnalyticsEvent& payload) {
  if (const auto* loot = std::get_if<EventLootTransaction>(&payload)) {
    if (loot->Type() == LootTransactionType::Get &&
        loot->Reason() == LootTransactionReason::Other) {
      money_[loot->DefinitionName()] += loot->Amount();
      ++progressEvents_;
    }
    return;
  }
  if (const auto* node = std::get_if<EventNodeUpgraded>(&payload)) {
    const auto* found = lookup_ ? lookup_(node->Name(), node->Level()) : nullptr;
    if (node->Rewarded() || (found != nullptr && HadPrice(*found, node->Level()))) {
      ++upgradesBought_;
      ++progressEvents_;
      if (found != nullptr &&
          std::find(nodesBought_.begin(), nodesBought_.end(), found) == nodesBought_.end()) {
        nodesBought_.push_back(found);
      }
    }
  }
}

}  // namespace bistro::app
