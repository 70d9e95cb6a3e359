#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/paths.h"
#include "app/sim_report.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

// The shipped eatery played headless by the bot for twenty minutes from a fresh save, as
// `bistro sim --venue 1 --bot --seconds 1200` plays it. Two runs of one seed are stepped
// side by side: they must report the same, and the report must show a venue that works:
// customers served, pads bought at a steady pace, workers hired, nothing logged as an error.
class EateryBotPlayTest : public ::testing::Test {
 protected:
  static constexpr double kPlaySeconds = 1200.0;

  SimOptions Options(const std::string& save) const {
    SimOptions options;
    options.run.contentDir = DefaultContentDir().string();
    options.run.saveFile = (scratch.Path() / save).string();
    options.run.seed = 7;
    options.run.venue = 1;
    options.seconds = kPlaySeconds;
    options.bot = true;
    options.progress = false;
    return options;
  }

  static nlohmann::json Figures(HeadlessRun& run) {
    SimReport report;
    run.Report(report);
    nlohmann::json figures = report.ToJson();
    figures.erase("realSeconds");
    return figures;
  }

  const test_support::ScratchDir scratch;
};

TEST_F(EateryBotPlayTest, TwentyMinutesServeCustomersBuyPadsAndHireWorkers) {
  HeadlessRun first(Options("first.db"));
  HeadlessRun second(Options("second.db"));
  std::vector<std::string> errors;
  ASSERT_TRUE(first.Start(errors)) << (errors.empty() ? "" : errors.front());
  ASSERT_TRUE(second.Start(errors)) << (errors.empty() ? "" : errors.front());
  // The game seconds at which the count of steps bought rose, read once a game second.
  std::vector<double> purchases;
  int bought = 0;
  bool firstRunning = true;
  bool secondRunning = true;
  while (firstRunning || secondRunning) {
    if (firstRunning) {
      firstRunning = first.Step(60, errors);
      const int now = Figures(first).at("upgradesBought").get<int>();
      for (; bought < now; ++bought) purchases.push_back(first.GameSecondsRun());
    }
    if (secondRunning) secondRunning = second.Step(60, errors);
  }
  ASSERT_TRUE(errors.empty()) << errors.front();
  const nlohmann::json figures = Figures(first);
  EXPECT_EQ(figures, Figures(second)) << "one seed, one game";

  EXPECT_EQ(figures.at("venue"), 1);
  EXPECT_GE(figures.at("customersServed").get<int>(), 20) << figures.dump(2);
  EXPECT_GE(figures.at("upgradesBought").get<int>(), 3) << figures.dump(2);
  EXPECT_GE(figures.at("workers").get<int>(), 1) << figures.dump(2);
  EXPECT_EQ(figures.at("errors"), 0);
  EXPECT_EQ(figures.at("warnings"), 0);
  // Pacing: a first pad within a minute, and then one every two minutes at the latest.
  ASSERT_FALSE(purchases.empty());
  EXPECT_LE(purchases.front(), 60.0);
  double longestWait = 0.0;
  for (std::size_t i = 1; i < purchases.size(); ++i) {
    longestWait = std::max(longestWait, purchases[i] - purchases[i - 1]);
  }
  EXPECT_LE(longestWait, 120.0) << "purchases at " << nlohmann::json(purchases).dump();
}

}  // namespace
}  // namespace bistro::app
