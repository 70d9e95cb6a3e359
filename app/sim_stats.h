#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/a_analytics_provider.h"

namespace modules::progression {
class ProgressionNode;
}

namespace bistro::app {

// Listens to the game's analytics stream like any provider and keeps the sums that the
// sim report prints: money swept into the balances and node steps bought.
class SimStats : public core::analytics::AAnalyticsProvider {
 public:
  // Where a step was bought: what was open on the screen when it was paid for. A pad's
  // upgrade window counts as that window; a pad on the floor opens nothing.
  enum class Seller { kPad, kUpgradeWindow, kProgressionWindow, kAdvert };
  struct Purchase {
    double at = 0.0;        // game time
    std::string_view node;  // analytics name (content outlives the run)
    int level = 0;
    Seller from = Seller::kPad;
  };
  static const char* SellerName(Seller seller);

  // Finds the node an event names by its analytics name and new level (nothing when
  // unknown).
  using NodeLookup =
      std::function<const modules::progression::ProgressionNode*(const std::string&, int)>;

  // `nodes`: how many nodes the content has, so that noting those bought never allocates.
  // `steps`: how many priced steps they have, the same for the purchases.
  void SetNodeLookup(NodeLookup lookup, std::size_t nodes, std::size_t steps) {
    lookup_ = std::move(lookup);
    nodesBought_.reserve(nodes);
    purchases_.reserve(steps);
  }
  void Send(const core::analytics::AnalyticsEvent& payload) override;

  // Money received, by currency name; level-up prizes and adverts not included.
  const std::map<std::string, std::int64_t>& MoneyCollected() const { return money_; }
  // Steps bought with money or adverts.
  int UpgradesBought() const { return upgradesBought_; }
  // Nodes of which at least one step was bought.
  int NodesBought() const { return static_cast<int>(nodesBought_.size()); }
  // Those steps in the order they were bought.
  const std::vector<Purchase>& Purchases() const { return purchases_; }
  // Grows with every sweep of money and every purchase: what a stalled venue lacks.
  std::int64_t ProgressEvents() const { return progressEvents_; }

 private:
  NodeLookup lookup_;
  std::map<std::string, std::int64_t> money_;
  int upgradesBought_ = 0;
  std::vector<const modules::progression::ProgressionNode*> nodesBought_;
  std::vector<Purchase> purchases_;
  std::int64_t progressEvents_ = 0;
};

}  // namespace bistro::app
