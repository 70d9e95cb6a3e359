#include "app/sim_venues.h"

#include <gtest/gtest.h>

namespace bistro::app {
namespace {

constexpr int kCafeScene = 2;
constexpr int kLoaderScene = 1;
constexpr int kEateryScene = 3;

// Cafe, the loader on the way, then the eatery: each stay keeps what its venue counted,
// though the venue's counters went with its scene.
TEST(VenueLogTest, EachStayKeepsItsCustomersAndPurchasesAfterItsSceneIsGone) {
  VenueLog log;
  log.Enter(0, kCafeScene, 0.3, 0);
  log.Frame(kCafeScene, {4, 2}, 0);
  log.Frame(kCafeScene, {9, 7}, 3);
  // The purchase that buys the eatery lands as the cafe is left.
  log.Frame(kLoaderScene, {0, 0}, 4);
  log.Enter(1, kEateryScene, 1500.0, 4);
  log.Frame(kEateryScene, {5, 1}, 4);
  log.Frame(kEateryScene, {6, 3}, 6);

  ASSERT_EQ(log.Visits().size(), 2u);
  const VenueVisit& cafe = log.Visits()[0];
  EXPECT_EQ(cafe.venue, 0);
  EXPECT_DOUBLE_EQ(cafe.enteredAt, 0.3);
  EXPECT_EQ(cafe.customersSpawned, 9);
  EXPECT_EQ(cafe.customersServed, 7);
  EXPECT_EQ(cafe.upgradesBought, 4);
  const VenueVisit& eatery = log.Visits()[1];
  EXPECT_EQ(eatery.venue, 1);
  EXPECT_DOUBLE_EQ(eatery.enteredAt, 1500.0);
  EXPECT_EQ(eatery.customersServed, 3);
  EXPECT_EQ(eatery.upgradesBought, 2);
  EXPECT_EQ(log.Total().spawned, 15);
  EXPECT_EQ(log.Total().served, 10);

  const nlohmann::json json = eatery.ToJson();
  EXPECT_EQ(
      json,
      (nlohmann::json{
          {"venue", 1}, {"enteredAt", 1500.0}, {"customersServed", 3}, {"upgradesBought", 2}}));
}

// Travelling back makes a new stay whose counters start again with the new scene.
TEST(VenueLogTest, AVenueEnteredAgainIsANewStay) {
  VenueLog log;
  log.Enter(0, kCafeScene, 0.0, 0);
  log.Frame(kCafeScene, {3, 3}, 1);
  log.Enter(1, kEateryScene, 100.0, 1);
  log.Frame(kEateryScene, {2, 2}, 1);
  log.Enter(0, kCafeScene, 200.0, 1);
  log.Frame(kCafeScene, {1, 0}, 2);
  ASSERT_EQ(log.Visits().size(), 3u);
  EXPECT_EQ(log.Visits()[2].venue, 0);
  EXPECT_EQ(log.Visits()[2].customersSpawned, 1);
  EXPECT_EQ(log.Visits()[2].upgradesBought, 1);
  EXPECT_EQ(log.Visits()[0].customersServed, 3);
  EXPECT_EQ(log.Total().served, 5);
}

}  // namespace
}  // namespace bistro::app
