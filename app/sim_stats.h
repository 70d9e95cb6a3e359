#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/analytics/a_analytics_provider.h"

namespace modules::progression {
class ProgressionNode;
}

namespace bistro::app {

// Listens to the game's analytics stream like any provider and keeps the sums that the
// sim report prints: money swept into the balances and node steps bought.
class SimStats : public core::analytics::AAnalyticsProvider {
 public:
  // Finds the node an event names by its analytics name and new level (nothing when
  // unknown).
  using NodeLookup =
      std::function<const modules::progression::ProgressionNode*(const std::string&, int)>;

  void SetNodeLookup(NodeLookup lookup) { lookup_ = std::move(lookup); }
  void Send(const core::analytics::AnalyticsEvent& payload) override;

  // Money received, by currency name; level-up prizes and adverts not included.
  const std::map<std::string, std::int64_t>& MoneyCollected() const { return money_; }
  // Steps bought with money or adverts.
  int UpgradesBought() const { return upgradesBought_; }
  // Grows with every sweep of money and every purchase: what a stalled venue lacks.
  std::int64_t ProgressEvents() const { return progressEvents_; }

 private:
  NodeLookup lookup_;
  std::map<std::string, std::int64_t> money_;
  int upgradesBought_ = 0;
  std::int64_t progressEvents_ = 0;
};

}  // namespace bistro::app
