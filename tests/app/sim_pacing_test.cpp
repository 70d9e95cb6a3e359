#include "app/sim_pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace bistro::app {
namespace {

struct PacingCase {
  const char* name;
  double start;
  std::vector<double> upgrades;
  std::optional<double> affordableAt;
  std::optional<double> firstUpgrade;
  std::optional<double> medianGap;
  std::optional<double> longestGap;
  std::optional<double> nextVenueAffordable;
};

TEST(PacingTest, FiguresOfAHandWrittenUpgradeTimeline) {
  const PacingCase cases[] = {
      {"nothing bought, never affordable", 30, {}, std::nullopt, {}, {}, {}, {}},
      {"one step: no gaps", 30, {75}, std::nullopt, 45, {}, {}, {}},
      // Gaps 20, 60, 10: the median of an odd count is the middle one.
      {"odd count of gaps", 100, {130, 150, 210, 220}, 400, 30, 20, 60, 300},
      // Gaps 40, 10, 90, 30: an even count takes the mean of the middle two.
      {"even count of gaps", 0, {5, 45, 55, 145, 175}, std::nullopt, 5, 35, 90, {}},
      // Two steps in one frame make a gap of nothing.
      {"steps in the same frame", 10, {20, 20, 50}, 15, 10, 15, 30, 5},
  };
  for (const PacingCase& c : cases) {
    const VenuePacing pacing = MeasurePacing(3, c.start, c.upgrades, c.affordableAt);
    EXPECT_EQ(pacing.venue, 3) << c.name;
    EXPECT_EQ(pacing.firstUpgrade, c.firstUpgrade) << c.name;
    EXPECT_EQ(pacing.medianGap, c.medianGap) << c.name;
    EXPECT_EQ(pacing.longestGap, c.longestGap) << c.name;
    EXPECT_EQ(pacing.nextVenueAffordable, c.nextVenueAffordable) << c.name;
  }
}

TEST(PacingTest, FiguresNeverReachedAreNullInTheReport) {
  const nlohmann::json json = MeasurePacing(1, 0, std::vector<double>{12}, std::nullopt).ToJson();
  EXPECT_EQ(json.at("venue"), 1);
  EXPECT_EQ(json.at("firstUpgrade"), 12.0);
  for (const char* key : {"medianGap", "longestGap", "nextVenueAffordable"}) {
    EXPECT_TRUE(json.at(key).is_null()) << key;
  }
}

}  // namespace
}  // namespace bistro::app
