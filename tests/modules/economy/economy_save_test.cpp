/*
 * Plays a short economy session against a real save file and a real analytics file, then starts a
 * second one in the same folder to show that balance and level come back. EconomyRun wires the
 * locator, the services, one currency and one upgradable node, with the same guids each time so
 * that the stored keys match. The test reads both files only after the run that wrote them has
 * been destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/world/world.h"
#include "modules/analytics_trackers/orba_analytics_provider.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/nodes/progression_node.h"
#include "sdk/sdk.h"
#include "tests/support/scratch_dir.h"

namespace modules {
namespace {

namespace fs = std::filesystem;
using core::dependency_management::KelLocator;

// One run of the game's economy on a real save file and a real analytics file.
class EconomyRun {
 public:
  explicit EconomyRun(const fs::path& dir) : prefs(dir / "save.db") {
    std::string error;
    EXPECT_TRUE(publisher.Analytics().Open((dir / "analytics.jsonl").string(), error)) << error;
    engine::WorldOptions options;
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    KelLocator::Single<sdk::Sdk>(*world).Attach(engine::Handle<sdk::Sdk>(&publisher));
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    engine::GameObject& services = world->CreateObject("Services");
    services.AddComponent<core::analytics::ServiceKelAnalytics>();
    services.AddComponent<analytics_trackers::OrbaAnalyticsProvider>();
    inventory = &services.AddComponent<looting::ServiceInventory>();

    coins.SetGuid("coins-guid");
    coins.SetName("Coins");
    kitchen.SetGuid("kitchen-guid");
    kitchen.SetName("Kitchen");
    kitchen.analyticsName = "Kitchen";
    kitchen.upgrades.resize(3);
    engine::AssetContext context{prefs, world.get(), "progression/kitchen.json"};
    kitchen.OnLoaded(context);
  }
  ~EconomyRun() {
    // The runner was built on the world, so it goes first. Ending both here keeps the store, the
    // publisher and the two definitions alive until the world is gone; coins and kitchen are
    // declared after the world and would otherwise be destroyed before it.
    tweens.reset();
    world.reset();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(1.0f / 60.0f);
  }

  engine::SqlitePrefs prefs;
  sdk::Sdk publisher;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  looting::ServiceInventory* inventory = nullptr;
  looting::LootableDefinition coins;
  progression::ProgressionNode kitchen;
};

std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Returns what the sqlite3 command prints, or an empty string when the pipe cannot be opened. The
// shell sees the path unquoted and the query inside double quotes, so the path must hold no spaces
// and the query no double quotes.
std::string Sqlite(const fs::path& db, const std::string& query) {
  FILE* pipe = popen(("sqlite3 " + db.string() + " \"" + query + "\"").c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

TEST(EconomySave, BalancesAndLevelsSurviveARestartAndEveryMoveIsReportedInOrder) {
  const test_support::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  {
    EconomyRun run(dir);
    run.Frames(1);
    run.inventory->Receive(run.coins, 100, core::analytics::LootTransactionReason::Other);
    const std::vector<looting::LootEntry> price{
        looting::LootEntry(engine::Handle<looting::LootableDefinition>(&run.coins), 30)};
    ASSERT_TRUE(run.inventory->TryPay(price));
    run.kitchen.Upgrade(false);
    // A price of two entries in one currency that the balance cannot cover together.
    const std::vector<looting::LootEntry> doubled{price.front(),
                                                  looting::LootEntry(price.front().type, 50)};
    // 30 + 50 = 80 exceeds the balance of 70 although each entry alone would fit, so the entries
    // have to be added up before the check. The refusal must leave the 70 untouched.
    EXPECT_FALSE(run.inventory->TryPay(doubled));
    run.Frames(3);
    EXPECT_EQ(run.inventory->GetAmount(run.coins), 70);
  }

  // The save file holds the keys as the game names them, readable by hand.
  const std::string rows = Sqlite(dir / "save.db",
                                  "select key, value from prefs where key like '\\_\\_inventory%' "
                                  "escape '\\' or key like 'node\\_%' escape '\\' order by key");
  // An underscore is a wildcard in LIKE, hence the escapes in the query. It also sorts before the
  // letter n, which puts the inventory row first.
  EXPECT_EQ(rows, "__inventory_coins-guid|70\nnode_kitchen-guid|1\n");

  // The next start reads them back.
  {
    EconomyRun again(dir);
    again.Frames(1);
    EXPECT_EQ(again.inventory->GetAmount(again.coins), 70);
    EXPECT_EQ(again.kitchen.Level().Value(), 1);
  }

  // Every receipt, payment and upgrade reached the analytics file, in order.
  std::vector<std::string> calls;
  for (const auto& line : ReadLines(dir / "analytics.jsonl")) {
    const std::string call = line.at("call");
    if (call == "resourceFlow") {
      calls.push_back(call + " " + line.at("flow").get<std::string>() + " " +
                      std::to_string(line.at("amount").get<int>()));
    } else if (call == "designEvent") {
      calls.push_back(call + " " + line.at("name").get<std::string>());
    }
  }
  // The second run opened this same file, so a count of three also shows that loading saved values
  // and refusing a payment add no such call. A shorter list stops the test here, before it is
  // indexed.
  ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "resourceFlow source 100");
  EXPECT_EQ(calls[1], "resourceFlow sink 30");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // the rest of the name is free.
  EXPECT_EQ(calls[2].rfind("designEvent NodeUpgraded:Scene0:Kitchen:Level1", 0), 0u) << calls[2];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace modules
