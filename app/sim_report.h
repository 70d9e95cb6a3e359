#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_adverts.h"
#include "app/sim_economy.h"
#include "app/sim_pacing.h"
#include "app/sim_stalls.h"
#include "app/sim_venues.h"

namespace bistro::app {

// A named moment of the boot and load sequence.
struct TimelineEntry {
  std::string name;
  std::int64_t frame = 0;
  double realTime = 0.0;
  double gameTime = 0.0;
  float timeScale = 1.0f;
};

// A node step bought during the run: when (game time), which, and what sold it ("pad",
// "upgradeWindow", "progressionWindow" or "advert").
struct PurchaseRecord {
  double at = 0.0;
  std::string node;
  int level = 0;
  std::string from;
};

// What a headless run reports. Every capability adds its fields and keeps the old ones.
struct SimReport {
  int venue = 0;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  double realSeconds = 0.0;
  double gameSeconds = 0.0;
  std::vector<TimelineEntry> timeline;
  // The objects kept across scene loads once the game is ready, in the order they came.
  std::vector<std::string> services;
  std::int64_t customersSpawned = 0;
  // Customers who paid.
  std::int64_t customersServed = 0;
  // Money swept into the balances (all currencies), level-up prizes and adverts aside.
  std::int64_t moneyCollected = 0;
  std::map<std::string, std::int64_t> balances;  // lootable name -> amount
  // Asset folder ("cafe", "eatery", "common") -> analytics name -> level.
  std::map<std::string, std::map<std::string, int>> nodes;
  int playerLevel = 0;
  // Node steps bought with money or adverts.
  int upgradesBought = 0;
  // Those steps in the order they were bought.
  std::vector<PurchaseRecord> purchases;
  // Hired workers alive at the end.
  int workers = 0;
  // Adverts shown during the run.
  AdvertCounts adverts;
  // Spans of StallWatch::kMinSeconds or more without money collected or anything bought.
  std::vector<Stall> stalls;
  // The index of the venue's current quest, the number of its quests once all are done;
  // null for a venue without quests.
  std::optional<int> questStep;
  // Every venue entered during the run, in order, the first included.
  std::vector<VenueVisit> venues;
  // One a stay, as `venues`.
  std::vector<VenuePacing> pacing;
  // Only when asked for: the economy every sample period.
  std::optional<std::vector<EconomySample>> samples;
  std::int64_t errors = 0;
  std::int64_t warnings = 0;

  nlohmann::json ToJson() const;
};

}  // namespace bistro::app
