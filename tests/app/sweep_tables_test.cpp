/*
 * Checks the tables and plot made from the reports of a sweep, where the same game is run with
 * several seeds. Small hand-built reports stand in for real runs and go through SummaryTable,
 * SamplesTable and ProgressPlot; the results are compared as CSV text or as plot series. A seed
 * that failed has no report, only a status text, and the tables have to cope with that. The last
 * test covers the sampling period chosen when none is given.
 */
#include "app/sweep_tables.h"

#include <gtest/gtest.h>

#include "app/sweep.h"
#include "app/sweep_plot.h"

namespace bistro::app {
namespace {

// A report as a run writes it, cut down to what the tables read.
nlohmann::json SweepReport(int served, const nlohmann::json& pacing,
                           const nlohmann::json& samples) {
  // The fixed figures cover the special cases of the summary: a null questStep becomes an empty
  // cell, while the stalls and venues lists are reduced to their lengths, 0 and 2.
  return {{"venue", 1},
          {"frames", 3600},
          {"gameSeconds", 90.5},
          {"customersServed", served},
          {"balances", {{"cash", 7}, {"money", 120}}},
          {"adverts", {{"rewarded", 2}, {"interstitial", 0}, {"banner", 1}}},
          {"questStep", nullptr},
          {"stalls", nlohmann::json::array()},
          {"venues", nlohmann::json::array({{{"venue", 0}}, {{"venue", 1}}})},
          {"pacing", pacing},
          {"samples", samples}};
}

// The last three figures are the same for every sample, which is why each row of the samples table
// ends in 3,2,1.
nlohmann::json SweepSample(double time, int venue, std::int64_t balance, int level) {
  return {{"gameTime", time},     {"venue", venue},       {"balance", balance},
          {"playerLevel", level}, {"customersServed", 3}, {"upgradesBought", 2},
          {"nodesBought", 1}};
}

// The cell of a column in a CSV text's given line (0 the header).
std::string CsvCellAt(const std::string& text, std::size_t line, const std::string& column) {
  // Splits at every comma and knows nothing of quotes, so it suits only tables whose cells contain
  // no commas.
  std::vector<std::vector<std::string>> rows;
  std::stringstream lines(text);
  for (std::string row; std::getline(lines, row);) {
    std::vector<std::string> cells;
    std::stringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    // getline yields no field after a final comma: "a,b," gives two cells, and the empty third is
    // added here. Without it an empty last column would read as a short row.
    if (!row.empty() && row.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  const auto& header = rows.at(0);
  const auto at = std::find(header.begin(), header.end(), column);
  // A missing column or cell comes back as a marker text, so the failed comparison says what was
  // wrong. A missing line throws instead, through at().
  if (at == header.end()) return "<no column " + column + ">";
  const auto index = static_cast<std::size_t>(at - header.begin());
  return index < rows.at(line).size() ? rows.at(line)[index] : "<short row>";
}

TEST(SweepTablesTest, SummaryHasARowASeedWithFiguresBalancesAndPacingByVenue) {
  const nlohmann::json pacing = nlohmann::json::array({{{"venue", 0},
                                                        {"firstUpgrade", 12.5},
                                                        {"medianGap", 60},
                                                        {"longestGap", 200},
                                                        {"nextVenueAffordable", 1800}},
                                                       {{"venue", 1},
                                                        {"firstUpgrade", 4},
                                                        {"medianGap", nullptr},
                                                        {"longestGap", nullptr},
                                                        {"nextVenueAffordable", nullptr}}});
  // Seed 2 has no report, as after a run that exited with an error; its text is what the status
  // column must show.
  const std::vector<SeedResult> seeds = {
      {1, SweepReport(40, pacing, nlohmann::json::array()), ""},
      {2, std::nullopt, "failed (exit code 2)"},
  };
  const CsvTable table = SummaryTable(seeds);
  ASSERT_EQ(table.Rows(), 2u);
  const std::string text = table.Text();
  EXPECT_EQ(CsvCellAt(text, 1, "seed"), "1");
  EXPECT_EQ(CsvCellAt(text, 1, "status"), "ok");
  EXPECT_EQ(CsvCellAt(text, 1, "customersServed"), "40");
  EXPECT_EQ(CsvCellAt(text, 1, "gameSeconds"), "90.5");
  EXPECT_EQ(CsvCellAt(text, 1, "advertsRewarded"), "2");
  EXPECT_EQ(CsvCellAt(text, 1, "questStep"), "");
  EXPECT_EQ(CsvCellAt(text, 1, "venuesEntered"), "2");
  EXPECT_EQ(CsvCellAt(text, 1, "stalls"), "0");
  EXPECT_EQ(CsvCellAt(text, 1, "balance.money"), "120");
  EXPECT_EQ(CsvCellAt(text, 1, "venue0.firstUpgrade"), "12.5");
  EXPECT_EQ(CsvCellAt(text, 1, "venue0.nextVenueAffordable"), "1800");
  EXPECT_EQ(CsvCellAt(text, 1, "venue1.firstUpgrade"), "4");
  EXPECT_EQ(CsvCellAt(text, 1, "venue1.medianGap"), "");
  // A failed seed keeps its row, with why and no figures.
  EXPECT_EQ(CsvCellAt(text, 2, "seed"), "2");
  EXPECT_EQ(CsvCellAt(text, 2, "status"), "failed (exit code 2)");
  // Empty and not "<short row>": the failed seed's row is filled out to the full width of the
  // header.
  EXPECT_EQ(CsvCellAt(text, 2, "customersServed"), "");
  EXPECT_EQ(CsvCellAt(text, 2, "venue0.firstUpgrade"), "");
}

TEST(SweepTablesTest, SamplesOfEverySeedCarryTheSeed) {
  const std::vector<SeedResult> seeds = {
      {1,
       SweepReport(1, nlohmann::json::array(),
                   nlohmann::json::array({SweepSample(30, 0, 10, 1), SweepSample(60, 0, 25, 2)})),
       ""},
      {2, std::nullopt, "failed (exit code 1)"},
      {3,
       SweepReport(1, nlohmann::json::array(), nlohmann::json::array({SweepSample(30, 0, 5, 1)})),
       ""},
  };
  const CsvTable table = SamplesTable(seeds);
  // Two samples from seed 1, none from the failed seed 2 and one from seed 3.
  ASSERT_EQ(table.Rows(), 3u);
  // The game time is a double in the JSON and so keeps its decimal, 30.0, while the integer fields
  // print without one.
  EXPECT_EQ(table.Text(),
            "seed,gameTime,venue,balance,playerLevel,customersServed,upgradesBought,nodesBought\n"
            "1,30.0,0,10,1,3,2,1\n"
            "1,60.0,0,25,2,3,2,1\n"
            "3,30.0,0,5,1,3,2,1\n");
}

TEST(SweepTablesTest, PlotHasAPanelAVenueWithTheMedianAndSpreadAtEachTime) {
  // At 60 s all three seeds are in venue 0 with balances 10, 30 and 20. At 120 s seed 1 has moved
  // on to venue 1, which leaves 40 and 80 for venue 0.
  const std::vector<SeedResult> seeds = {
      {1,
       SweepReport(1, nlohmann::json::array(),
                   nlohmann::json::array({SweepSample(60, 0, 10, 1), SweepSample(120, 1, 50, 3)})),
       ""},
      {2,
       SweepReport(1, nlohmann::json::array(),
                   nlohmann::json::array({SweepSample(60, 0, 30, 2), SweepSample(120, 0, 40, 2)})),
       ""},
      {3,
       SweepReport(1, nlohmann::json::array(),
                   nlohmann::json::array({SweepSample(60, 0, 20, 2), SweepSample(120, 0, 80, 4)})),
       ""},
  };
  const BandPlot plot = ProgressPlot(seeds, 1200);
  EXPECT_EQ(plot.xAxis, "game time (min)");
  ASSERT_EQ(plot.panels.size(), 2u);
  const BandSeries& cafe = plot.panels[0].left;
  // Sample times are in seconds and the axis in minutes, so 60 and 120 become 1 and 2.
  EXPECT_EQ(cafe.x, (std::vector<double>{1, 2}));
  EXPECT_EQ(cafe.middle, (std::vector<double>{20, 60}));  // two seeds at 2 min: their mean
  EXPECT_EQ(cafe.low, (std::vector<double>{10, 40}));
  EXPECT_EQ(cafe.high, (std::vector<double>{30, 80}));
  // The right-hand series is the player level: 1, 2 and 2 have the median 2, then 2 and 4 have the
  // mean 3.
  EXPECT_EQ(plot.panels[0].right.middle, (std::vector<double>{2, 3}));
  // Only seed 1 reached venue 1, so its single sample supplies the middle and the high value
  // alike.
  EXPECT_EQ(plot.panels[1].left.middle, (std::vector<double>{50}));
  EXPECT_EQ(plot.panels[1].right.high, (std::vector<double>{3}));
}

// Each expected period is the length divided by 120, rounded up to a whole second and never below
// 1. So 121 s gives 2, because a period of 1 would make 121 samples, and 1e6 s gives 8333.3,
// rounded up to 8334.
TEST(SweepTablesTest, DefaultSamplePeriodIsRoundAndGivesAtMostAboutAHundredAndTwenty) {
  const struct {
    double seconds;
    double period;
  } cases[] = {{5, 1}, {120, 1}, {121, 2}, {600, 5}, {3600, 30}, {7200, 60}, {1e6, 8334}};
  for (const auto& c : cases) EXPECT_EQ(DefaultSamplePeriod(c.seconds), c.period) << c.seconds;
}

}  // namespace
}  // namespace bistro::app
