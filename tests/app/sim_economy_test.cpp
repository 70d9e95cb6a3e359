#include "app/sim_economy.h"

#include <gtest/gtest.h>

#include <vector>

namespace bistro::app {
namespace {

// A game whose figures the test sets: the sample shows how often it was looked at.
class FakeEconomy : public EconomyProbe {
 public:
  bool NextVenueAffordable() const override { return affordable; }
  EconomySample Sample() const override {
    EconomySample sample;
    sample.venue = venue;
    sample.balance = balance;
    sample.upgradesBought = ++looks;
    return sample;
  }

  bool affordable = false;
  int venue = 0;
  std::int64_t balance = 0;
  mutable int looks = 0;
};

constexpr double kEconomyFrame = 1.0 / 60.0;

// Plays `seconds` of frames from `start` (game time); `each` runs before every frame with
// the frame's number, 1 for the first.
template <class Each>
void PlayWatched(EconomyWatch& watch, FakeEconomy& game, double start, double seconds,
                 int& upgrades, Each&& each) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int frame = 1; frame <= frames; ++frame) {
    const double now = start + frame * kEconomyFrame;
    each(frame);
    watch.Frame(now, upgrades, game);
  }
}

TEST(EconomyWatchTest, SamplesEveryPeriodOfPlayFromThePeriodOnNotAtTheStart) {
  struct Case {
    double period;
    double seconds;
    std::vector<double> times;
  };
  const Case cases[] = {
      {10, 60, {10, 20, 30, 40, 50, 60}},
      {25, 60, {25, 50}},
      {1, 3, {1, 2, 3}},
      {100, 60, {}},
  };
  for (const Case& c : cases) {
    EconomyWatch watch(c.period);
    FakeEconomy game;
    watch.Enter(0, 12.5);
    // Play began after the prewarm, at an odd game time.
    watch.Begin(42.25, 0);
    int upgrades = 0;
    PlayWatched(watch, game, 42.25, c.seconds, upgrades, [](int) {});
    std::vector<double> times;
    for (const EconomySample& sample : watch.Samples()) times.push_back(sample.gameTime);
    EXPECT_EQ(times, c.times) << "every " << c.period << " s over " << c.seconds << " s";
    // One look per sample, at the frame it fell due.
    EXPECT_EQ(game.looks, static_cast<int>(c.times.size()));
  }
}

TEST(EconomyWatchTest, WithoutAPeriodNothingIsSampled) {
  EconomyWatch watch(std::nullopt);
  FakeEconomy game;
  watch.Begin(0, 0);
  int upgrades = 0;
  PlayWatched(watch, game, 0, 30, upgrades, [](int) {});
  EXPECT_FALSE(watch.Sampled());
  EXPECT_TRUE(watch.Samples().empty());
  EXPECT_EQ(game.looks, 0);
}

TEST(EconomyWatchTest, EachStayIsPacedFromWhenItCouldBePlayed) {
  EconomyWatch watch(std::nullopt);
  FakeEconomy game;
  int upgrades = 0;
  // The first venue loads at 10 and prewarms until play begins at 40.
  watch.Enter(0, 10);
  watch.Begin(40, 0);
  PlayWatched(watch, game, 40, 200, upgrades, [&](int frame) {
    // Steps bought at 30, 50 and 120 s of play; the next venue affordable from 150 s.
    if (frame == 30 * 60 || frame == 50 * 60 || frame == 120 * 60) ++upgrades;
    game.affordable = frame >= 150 * 60;
  });
  // The next venue loads at 240 game time; never affordable there, one step bought.
  watch.Enter(1, 240);
  game.affordable = false;
  PlayWatched(watch, game, 240, 60, upgrades, [&](int frame) {
    if (frame == 45 * 60) ++upgrades;
  });

  const std::vector<VenuePacing> pacing = watch.Pacing();
  ASSERT_EQ(pacing.size(), 2u);
  EXPECT_EQ(pacing[0].venue, 0);
  ASSERT_TRUE(pacing[0].firstUpgrade && pacing[0].medianGap && pacing[0].longestGap &&
              pacing[0].nextVenueAffordable);
  EXPECT_NEAR(*pacing[0].firstUpgrade, 30, 1e-6);
  EXPECT_NEAR(*pacing[0].medianGap, 45, 1e-6);  // gaps 20 and 70
  EXPECT_NEAR(*pacing[0].longestGap, 70, 1e-6);
  EXPECT_NEAR(*pacing[0].nextVenueAffordable, 150, 1e-6);
  EXPECT_EQ(pacing[1].venue, 1);
  ASSERT_TRUE(pacing[1].firstUpgrade);
  EXPECT_NEAR(*pacing[1].firstUpgrade, 45, 1e-6);
  EXPECT_FALSE(pacing[1].medianGap);
  EXPECT_FALSE(pacing[1].nextVenueAffordable);
}

}  // namespace
}  // namespace bistro::app
