/*
 * Tests timed and endless boosters, the card that displays them and the tracker that signals their
 * starts and stops. A run builds a world, two progression nodes for the launch count and the
 * endless flag, and a started booster; adding seconds launches or extends it, and stepping frames
 * uses the time up. The card and the tracker read the same booster. Runs made over the same
 * preferences stand for restarts, which keep the two nodes but lose the remaining time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/memory_prefs.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/boosters/model_booster_card.h"
#include "modules/boosters/service_booster_state_tracker.h"
#include "tests/modules/progression/progression_fixture.h"

namespace modules::boosters {
namespace {

using progression::ProgressionNode;
using progression::testing::ProgressionWorld;

// One run of the game: a world, a booster with its launch counter and endless flag.
struct BoosterRun {
  explicit BoosterRun(engine::MemoryPrefs& prefs, int freeAttempts = 0) : world(prefs) {
    launches = &world.MakeNode("speed_launches");
    endless = &world.MakeNode("speed_endless");
    booster = std::make_unique<BoosterDefinition>();
    booster->SetName("Speed");
    booster->title = "Speed";
    booster->icon = engine::Sprite{"boots"};
    booster->freeAttempts = freeAttempts;
    booster->launchCounter = engine::Handle<ProgressionNode>(launches);
    booster->infinitePurchased = engine::Handle<ProgressionNode>(endless);
    world.Frames(1);
    booster->Start(world.Prefs(), &world.World());
  }
  ~BoosterRun() {
    // The asset goes before the world, as when a run ends.
    booster.reset();
  }

  ModelBoosterCard& Card() {
    engine::GameObject& object = world.World().CreateObject("Card");
    object.SetActive(false);  // configured before it is created, as content does
    auto& card = object.AddComponent<ModelBoosterCard>();
    card.booster = engine::Handle<BoosterDefinition>(booster.get());
    object.SetActive(true);
    return card;
  }
  // Converts seconds to frames at 60 a second. Adding 0.5 rounds to the nearest frame, where a
  // plain cast could drop one to floating-point error: 29.9 s gives 1794 frames.
  void Seconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  double Now() { return world.World().Time().time; }

  ProgressionWorld world;
  ProgressionNode* launches = nullptr;
  ProgressionNode* endless = nullptr;
  std::unique_ptr<BoosterDefinition> booster;
};

class BoosterTest : public ::testing::Test {
 protected:
  engine::MemoryPrefs prefs_;
};

// Fractions are cut off, so 59.99 gives 00:59; negative time reads as zero; and minutes run past
// 59, so 3725 s is 62 minutes and 5 seconds.
TEST(BoosterCardFormat, RemainingTimeIsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case c : {Case{60.0f, "01:00"}, Case{59.99f, "00:59"}, Case{0.4f, "00:00"},
                       Case{-3.0f, "00:00"}, Case{3725.0f, "62:05"}}) {
    EXPECT_EQ(ModelBoosterCard::FormatRemaining(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(BoosterTest, AStartedBoosterRunsForItsSecondsOfGameTimeWhileTheCardCountsDown) {
  BoosterRun run(prefs_);
  ModelBoosterCard& card = run.Card();
  EXPECT_EQ(card.Title.Value(), "Speed");
  EXPECT_EQ(card.Icon.Value().name, "boots");
  EXPECT_FALSE(run.booster->Active());

  run.booster->AddSeconds(60.0f);
  EXPECT_TRUE(run.booster->Active());
  EXPECT_FLOAT_EQ(run.booster->TotalSeconds(), 60.0f);
  EXPECT_EQ(ModelBoosterCard::FormatRemaining(run.booster->Estimates()), "01:00");
  // The card is refreshed by a frame, so one is needed before its values are read. That frame
  // leaves about 59.98 s, which is cut to 00:59.
  run.world.Frames(1);
  EXPECT_TRUE(card.BoosterActive.Value());
  EXPECT_EQ(card.BoosterEstimate.Value(), "00:59");
  EXPECT_NEAR(card.BoosterPercent.Value(), 1.0f, 0.001f);

  run.Seconds(30.0);
  EXPECT_NEAR(card.BoosterPercent.Value(), 0.5f, 0.002f);
  EXPECT_EQ(card.BoosterEstimate.Value(), "00:29");

  // About 0.08 s are left after this, under one hundredth of the total; the next 0.2 s take it
  // past the end.
  run.Seconds(29.9);
  EXPECT_TRUE(card.BoosterActive.Value());
  EXPECT_LT(card.BoosterPercent.Value(), 0.01f);
  run.Seconds(0.2);
  EXPECT_FALSE(run.booster->Active());
  EXPECT_FALSE(card.BoosterActive.Value());
}

TEST_F(BoosterTest, AddingToARunningBoosterExtendsIt) {
  BoosterRun run(prefs_);
  ModelBoosterCard& card = run.Card();
  run.booster->AddSeconds(60.0f);
  run.Seconds(20.0);
  // With 40 s left, another 60 s make 100 s, while the total stays 60 s. The percentage is the one
  // over the other, so it can pass 1 and reaches about 1.67 here.
  run.booster->AddSeconds(60.0f);
  EXPECT_NEAR(run.booster->Estimates(), 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(run.booster->TotalSeconds(), 60.0f);
  run.world.Frames(1);
  EXPECT_NEAR(card.BoosterPercent.Value(), 100.0f / 60.0f, 0.01f);
  EXPECT_EQ(run.booster->LaunchAmount(), 2);
}

TEST_F(BoosterTest, TheFreeStartsAreCountedAcrossRestarts) {
  {
    BoosterRun run(prefs_, 2);
    EXPECT_EQ(run.booster->LaunchAmount(), 0);
    EXPECT_TRUE(run.booster->FreeAvailable());
    run.booster->AddSeconds(10.0f);
    EXPECT_TRUE(run.booster->FreeAvailable());
    run.booster->AddSeconds(10.0f);
    EXPECT_FALSE(run.booster->FreeAvailable());
  }
  BoosterRun restarted(prefs_, 2);
  EXPECT_EQ(restarted.booster->LaunchAmount(), 2);
  EXPECT_FALSE(restarted.booster->FreeAvailable());
  EXPECT_FALSE(restarted.booster->Active());  // a timed booster never survives a restart
}

TEST_F(BoosterTest, AfterARestartAnEndlessBoosterRunsAndShowsInfinity) {
  {
    BoosterRun run(prefs_);
    // The flag is kept in the shared preferences, which is how the next run finds it.
    run.endless->Upgrade(false);
    run.world.Frames(1);
  }
  BoosterRun restarted(prefs_);
  EXPECT_TRUE(restarted.booster->IsInfinite());
  EXPECT_TRUE(restarted.booster->Active());
  EXPECT_EQ(restarted.booster->TotalSeconds(), std::numeric_limits<float>::max());
  ModelBoosterCard& card = restarted.Card();
  restarted.Seconds(1.0);
  EXPECT_EQ(card.BoosterEstimate.Value(), "∞");
  EXPECT_EQ(card.BoosterPercent.Value(), 1.0f);

  // Adding time to an endless booster changes neither the launch count nor the end time, which
  // stays at the largest float.
  restarted.booster->AddSeconds(30.0f);
  EXPECT_EQ(restarted.booster->LaunchAmount(), 0);  // nothing to count for good
  EXPECT_EQ(restarted.booster->EndTime(), std::numeric_limits<float>::max());
}

TEST_F(BoosterTest, BuyingTheEndlessFlagDuringARunMakesItRunAtOnce) {
  BoosterRun run(prefs_);
  run.booster->AddSeconds(5.0f);
  // The 5 s are used up first, so that the flag alone can make the booster active.
  run.Seconds(10.0);
  ASSERT_FALSE(run.booster->Active());
  run.endless->Upgrade(false);
  EXPECT_TRUE(run.booster->Active());
  run.Seconds(600.0);
  EXPECT_TRUE(run.booster->Active());

  // Taken back (a reset of the flag), it no longer runs for good.
  run.endless->SetLevel(0, false);
  run.world.Frames(1);
  EXPECT_FALSE(run.booster->Active());
}

TEST_F(BoosterTest, BoosterTimeIsGameTime) {
  BoosterRun run(prefs_);
  run.world.World().SetTimeScale(2.0f);
  run.booster->AddSeconds(60.0f);
  // At double speed 29.5 real seconds are 59 s of game time, just short of 60; one more real
  // second makes 61.
  run.Seconds(29.5);  // real seconds
  EXPECT_TRUE(run.booster->Active());
  run.Seconds(1.0);
  EXPECT_FALSE(run.booster->Active());
}

TEST_F(BoosterTest, TheTrackerSignalsOnEnablingAndOnEveryStartAndStop) {
  using Payload = BoosterStateTrackerPayload;
  BoosterRun run(prefs_);
  run.booster->AddSeconds(1.0f);
  run.Seconds(2.0);  // one launch, over
  engine::GameObject& object = run.world.World().CreateObject("Tracker");
  object.SetActive(false);
  auto& tracker = object.AddComponent<ServiceBoosterStateTracker>();
  tracker.booster = engine::Handle<BoosterDefinition>(run.booster.get());
  // Listening starts before the tracker is enabled, so the signal sent on enabling is heard. Each
  // payload holds whether the booster runs and its launch count: true and 2 for the second start.
  std::vector<Payload> heard;
  const engine::Subscription listening =
      tracker.BoosterStatusChanged.Subscribe([&heard](const Payload& p) { heard.push_back(p); });

  object.SetActive(true);
  EXPECT_EQ(heard, (std::vector<Payload>{{false, 1}}));
  run.booster->AddSeconds(1.0f);
  run.Seconds(0.5);
  run.Seconds(1.0);
  EXPECT_EQ(heard, (std::vector<Payload>{{false, 1}, {true, 2}, {false, 2}}));
  EXPECT_FALSE(tracker.BoosterStatus.Value());

  // A disabled tracker says nothing about the third launch, so the list stays at three.
  object.SetActive(false);
  run.booster->AddSeconds(1.0f);
  run.Seconds(0.5);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace modules::boosters
