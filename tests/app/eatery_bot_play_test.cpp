#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/paths.h"
#include "app/sim_report.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/side_by_side.h"

namespace bistro::app {
namespace {

// The shipped eatery played headless by the bot from a fresh save, as `bistro sim --venue 1
// --bot` plays it: twenty minutes must show a venue that works (customers served, pads
// bought at a steady pace, workers hired, nothing logged as an error), and two runs of one
// seed stepped side by side must report the same.
class EateryBotPlayTest : public ::testing::Test {
 protected:
  SimOptions Options(const std::string& save, double seconds) const {
    SimOptions options;
    options.run.contentDir = DefaultContentDir().string();
    options.run.saveFile = (scratch.Path() / save).string();
    options.run.seed = 7;
    options.run.venue = 1;
    options.seconds = seconds;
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
  HeadlessRun run(Options("save.db", 1200.0));
  std::vector<std::string> errors;
  ASSERT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
  // The game seconds at which the count of steps bought rose, read every five seconds.
  std::vector<double> purchases;
  int bought = 0;
  while (run.Step(300, errors)) {
    const int now = Figures(run).at("upgradesBought").get<int>();
    for (; bought < now; ++bought) purchases.push_back(run.GameSecondsRun());
  }
  ASSERT_FALSE(run.Failed()) << (errors.empty() ? "" : errors.front());
  const nlohmann::json figures = Figures(run);
  EXPECT_EQ(figures.at("venue"), 1);
  EXPECT_GE(figures.at("customersServed").get<int>(), 20) << figures.dump(2);
  EXPECT_GE(figures.at("upgradesBought").get<int>(), 3) << figures.dump(2);
  EXPECT_GE(figures.at("workers").get<int>(), 1) << figures.dump(2);
  EXPECT_EQ(figures.at("errors"), 0);
  EXPECT_EQ(figures.at("warnings"), 0);
  // Pacing: a first pad within a minute, then a new one every two minutes at the latest.
  ASSERT_FALSE(purchases.empty());
  EXPECT_LE(purchases.front(), 60.0);
  double longestWait = 0.0;
  for (std::size_t i = 1; i < purchases.size(); ++i) {
    longestWait = std::max(longestWait, purchases[i] - purchases[i - 1]);
  }
  EXPECT_LE(longestWait, 120.0) << "purchases at " << nlohmann::json(purchases).dump();
  // The window sells what it would otherwise walk to, and the floor keeps its part:
  // stations and hires have pads only.
  const nlohmann::json& sold = figures.at("purchases");
  EXPECT_EQ(sold.size(), purchases.size());
  const auto soldBy = [&](const char* seller) {
    return std::count_if(sold.begin(), sold.end(),
                         [&](const nlohmann::json& p) { return p.at("from") == seller; });
  };
  EXPECT_GE(soldBy("progressionWindow"), 5) << sold.dump();
  EXPECT_GE(soldBy("pad"), 5) << sold.dump();
  // Every quest of the tutorial, in order: the completions reported step by step.
  EXPECT_EQ(figures.at("questStep"), 15) << figures.dump(2);
  std::vector<std::string> completed;
  std::ifstream analytics(scratch.Path() / "analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    const nlohmann::json call = nlohmann::json::parse(line);
    const std::string name = call.value("name", "");
    if (call.at("call") == "designEvent" && name.rfind("QuestCompleted:", 0) == 0) {
      completed.push_back(name.substr(0, name.find('_')));
    }
  }
  std::vector<std::string> expected;
  for (int step = 1; step <= 15; ++step) {
    expected.push_back("QuestCompleted:Scene1:Step" + std::to_string(step));
  }
  EXPECT_EQ(completed, expected);
}

TEST_F(EateryBotPlayTest, OneSeedPlaysOneGame) {
  HeadlessRun first(Options("first.db", 150.0));
  HeadlessRun second(Options("second.db", 150.0));
  std::vector<std::string> errors;
  ASSERT_TRUE(test_support::RunSideBySide(first, second, errors))
      << (errors.empty() ? "" : errors.front());
  const nlohmann::json figures = Figures(first);
  EXPECT_EQ(figures, Figures(second));
  EXPECT_GT(figures.at("customersServed").get<int>(), 0) << figures.dump(2);
}

}  // namespace
}  // namespace bistro::app
