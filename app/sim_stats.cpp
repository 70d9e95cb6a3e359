/*
 * Sums up a run from its analytics events: loot events feed the money by currency, node events
 * feed the purchases. Both raise the progress count. A node event counts as bought when an advert
 * paid for it or when the looked-up node had a price for that level, and the windows shown at that
 * moment tell where it was sold.
 */
#include "app/sim_stats.h"

#include <algorithm>
#include <variant>

#include "engine/world/world.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/ui_upgrade_window_model.h"

namespace bistro::app {
namespace {

using core::analytics::EventLootTransaction;
using core::analytics::EventNodeUpgraded;
using core::analytics::LootTransactionReason;
using core::analytics::LootTransactionType;

// A step that had a price: bought, not earned.
bool HadPrice(const modules::progression::ProgressionNode& node, int level) {
  // Entry i of `upgrades` leads to level i + 1, so reaching level 3 was paid by entry 2. Level 0
  // and levels past the list have no price.
  const int step = level - 1;
  if (step < 0 || static_cast<std::size_t>(step) >= node.upgrades.size()) return false;
  const auto& cost = node.upgrades[static_cast<std::size_t>(step)].cost;
  return cost.has_value() && !cost->empty();
}

// Order decides: an advert wins over any window, and the progression window wins over the upgrade
// window when both are shown. With neither shown, the step was sold by a pad.
SimStats::Seller OpenSeller(bool rewarded) {
  using modules::progression::ModelProgressionWindow;
  using modules::progression::UiUpgradeWindowModel;
  if (rewarded) return SimStats::Seller::kAdvert;
  // A card pays in the frame of its tap, while its window is still shown.
  if (const auto* window = ModelProgressionWindow::Container().Resolve(true).Get();
      window != nullptr && window->ModelWindow::Visible.Value()) {
    return SimStats::Seller::kProgressionWindow;
  }
  if (const auto* window = UiUpgradeWindowModel::Container().Resolve(true).Get();
      window != nullptr && window->Visible.Value()) {
    return SimStats::Seller::kUpgradeWindow;
  }
  return SimStats::Seller::kPad;
}

}  // namespace

const char* SimStats::SellerName(Seller seller) {
  switch (seller) {
    case Seller::kPad:
      return "pad";
    case Seller::kUpgradeWindow:
      return "upgradeWindow";
    case Seller::kProgressionWindow:
      return "progressionWindow";
    case Seller::kAdvert:
      return "advert";
  }
  return "pad";
}

void SimStats::Send(const core::analytics::AnalyticsEvent& payload) {
  if (const auto* loot = std::get_if<EventLootTransaction>(&payload)) {
    // Other loot events, such as spending, leave the sums and the progress count alone.
    if (loot->Type() == LootTransactionType::Get &&
        loot->Reason() == LootTransactionReason::Other) {
      money_[loot->DefinitionName()] += loot->Amount();
      ++progressEvents_;
    }
    return;
  }
  if (const auto* node = std::get_if<EventNodeUpgraded>(&payload)) {
    const auto* found = lookup_ ? lookup_(node->Name(), node->Level()) : nullptr;
    // An advert step counts even when its node is unknown; a step without an advert needs a known
    // node to prove its price.
    if (node->Rewarded() || (found != nullptr && HadPrice(*found, node->Level()))) {
      ++upgradesBought_;
      ++progressEvents_;
      // A node is listed once however many steps it gains, so three steps on one node raise the
      // upgrades by 3 and the nodes by 1.
      if (found != nullptr &&
          std::find(nodesBought_.begin(), nodesBought_.end(), found) == nodesBought_.end()) {
        nodesBought_.push_back(found);
      }
      // The name is a view into the node's own string, or empty for an unknown node. The seller
      // must be read now, while the window is still up.
      purchases_.push_back({GetWorld().Time().time,
                            found != nullptr ? std::string_view(found->analyticsName) : "",
                            node->Level(), OpenSeller(node->Rewarded())});
    }
  }
}

}  // namespace bistro::app
