#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot_chain.h"
#include "app/headless_run.h"
#include "app/paths.h"
#include "app/sim_report.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/world/world.h"
#include "modules/player/model_player.h"
#include "tests/support/grown_venue.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;

using test_support::NodeKey;
using test_support::ReadFile;
using test_support::ShippedGuid;

// The bot in the chain of venues, from saves that put it where the chain begins: a cafe
// that can pay for the eatery, and an eatery whose cafe has earned for hours.
class ChainBotPlayTest : public ::testing::Test {
 protected:
  SimOptions Options(double seconds) const {
    SimOptions options;
    options.run.contentDir = DefaultContentDir().string();
    options.run.saveFile = save.string();
    options.run.seed = 7;
    options.seconds = seconds;
    options.bot = true;
    options.progress = false;
    return options;
  }

  nlohmann::json Play(double seconds) {
    HeadlessRun run(Options(seconds));
    std::vector<std::string> errors;
    EXPECT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
    while (run.Step(600, errors)) {
    }
    EXPECT_FALSE(run.Failed()) << (errors.empty() ? "" : errors.front());
    SimReport report;
    run.Report(report);
    return report.ToJson();
  }

  nlohmann::json Stored() const {
    engine::SqlitePrefs prefs(save);
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& entry : prefs.Entries()) stored[entry.key] = true;
    return stored;
  }

  const test_support::ScratchDir scratch;
  const fs::path save = scratch.Path() / "save.db";
};

// A cafe whose pads are bought but the one for the eatery, with its price in hand: the bot
// buys the eatery, presses the popup's button and plays on in the eatery, which is where
// the next start begins.
TEST_F(ChainBotPlayTest, BuysTheEateryPressesThePopupAndPlaysThere) {
  {
    engine::SqlitePrefs prefs(save);
    prefs.SetInt(NodeKey("assets/cafe/nodes/hall.json"), 1);
    prefs.SetInt(NodeKey("assets/cafe/nodes/topping.json"), 1);
    prefs.SetInt(NodeKey("assets/cafe/nodes/glaze.json"), 1);
    prefs.SetInt(NodeKey("assets/cafe/nodes/income.json"), 4);
    prefs.SetInt("__inventory_" + ShippedGuid("assets/cafe/money.json"), 20000);
    prefs.Flush();
  }
  const nlohmann::json report = Play(180.0);
  EXPECT_EQ(report.at("venue"), 1) << report.dump(2);
  ASSERT_EQ(report.at("venues").size(), 2u) << report.at("venues");
  EXPECT_EQ(report.at("venues")[0].at("venue"), 0);
  EXPECT_GE(report.at("venues")[0].at("upgradesBought").get<int>(), 1);  // the eatery
  EXPECT_EQ(report.at("venues")[1].at("venue"), 1);
  EXPECT_GT(report.at("venues")[1].at("customersServed").get<int>(), 0) << report.at("venues");
  int loads = 0;
  for (const auto& moment : report.at("timeline")) loads += moment.at("name") == "venueLoaded";
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(report.at("errors"), 0);
  EXPECT_EQ(engine::SqlitePrefs(save).GetInt("Current", -1), 1);

  const nlohmann::json restarted = Play(1.0);
  EXPECT_EQ(restarted.at("venues")[0].at("venue"), 1);
}

// A cafe past its tutorial with every step bought but the shoes and the eatery, and money for
// the shoes: the bot walks
// to the shoes pad, whose upgrade window opens as it steps on, and buys there by taps.
TEST_F(ChainBotPlayTest, BuysTheShoesFromTheWindowTheirPadOpens) {
  {
    engine::SqlitePrefs prefs(save);
    test_support::StoreGrownVenue(prefs, "cafe", {"shoes.json"});
    prefs.SetInt(NodeKey("assets/cafe/nodes/quest_step.json"), 15);
    prefs.SetInt("__inventory_" + ShippedGuid("assets/cafe/money.json"), 80);
    prefs.Flush();
  }
  HeadlessRun run(Options(20.0));
  std::vector<std::string> errors;
  ASSERT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
  while (!run.Playing() && run.Step(1, errors)) {
  }
  // Beside the pad, where walking on is quicker than the progression window's taps.
  const engine::GameObject* pad = run.Host().World().Find("Pads/ShoesPad");
  auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get();
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(player, nullptr);
  auto* agent = player->Owner().GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->Warp(pad->Tf().Position() + engine::Vec3(2.0f, 0.0f, 0.0f)));
  while (run.Step(600, errors)) {
  }
  ASSERT_FALSE(run.Failed()) << (errors.empty() ? "" : errors.front());
  SimReport sim;
  run.Report(sim);
  const nlohmann::json report = sim.ToJson();
  EXPECT_EQ(report.at("errors"), 0);
  const nlohmann::json& purchases = report.at("purchases");
  ASSERT_FALSE(purchases.empty()) << report.dump(2);
  EXPECT_EQ(purchases[0].at("node"), "Shoes") << purchases;
  EXPECT_EQ(purchases[0].at("from"), "upgradeWindow") << purchases;
}

// In the eatery, with the cafe bought and its income left to gather for hours: the bot
// opens the map, takes the cafe's income from its window and takes the daily gift.
TEST_F(ChainBotPlayTest, TakesTheLeftVenuesIncomeFromTheMapAndTheDailyGift) {
  {
    engine::SqlitePrefs prefs(save);
    prefs.SetInt("Current", 1);
    prefs.SetInt(NodeKey("assets/cafe/nodes/income.json"), 4);
    prefs.SetInt(NodeKey("assets/common/levels_map/eatery_venue.json"), 1);
    prefs.SetInt("CollectTime0", static_cast<int>(std::time(nullptr)) - 10800);
    prefs.Flush();
  }
  const nlohmann::json report = Play(BotChain::kMapEverySeconds + 60.0);
  EXPECT_EQ(report.at("venue"), 1);
  EXPECT_EQ(report.at("errors"), 0);
  const std::string analytics = ReadFile(scratch.Path() / "analytics.jsonl");
  EXPECT_NE(analytics.find("PassiveIncomeCollected:Scene"), std::string::npos);
  EXPECT_GT(report.at("balances").at("money").get<int>(), 0) << report.at("balances");
  EXPECT_TRUE(
      Stored().contains("action_time_" + ShippedGuid("assets/common/nodes/daily_gift.json")));
}

}  // namespace
}  // namespace bistro::app
