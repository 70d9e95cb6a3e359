/*
 * Checks a source that adds one item to its pile per cooldown while it is built, not muted and the
 * pile has room. The fixture shares one pile, a built node and a speed node, and each test makes
 * its own source from them with its own level rows. Game time is then run to just before and just
 * after a due item, so both early and late production fail. Most tests end by matching live items
 * against pile and pool.
 */
#include "modules/stacking/model_stackable_source.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ProductionWorld;

class StackableSourceTest : public ::testing::Test {
 protected:
  // Every item is on the pile or back in its pool.
  void ExpectAllAccountedFor() {
    w.Settle();
    EXPECT_EQ(w.LiveItems(beans),
              static_cast<std::size_t>(pile.Amount.Value()) + w.PoolReady(beans));
  }

  ProductionWorld w;
  StackableDefinition& beans = w.Define("beans", 1.0f);
  progression::ProgressionNode& built = w.Node("grinder", 1);
  progression::ProgressionNode& speed = w.Node("grinder_speed", 0);
  ModelStackableBatch& pile = w.MakeBatch(&beans, 0);
};

TEST_F(StackableSourceTest, FillsOneItemPerCooldownUntilFullAndResumesWhenOneIsTaken) {
  // A row is capacity, then cooldown in seconds.
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{6, 2.0f}});
  EXPECT_EQ(pile.Capacity.Value(), 6);

  w.Seconds(1.9f);
  EXPECT_EQ(pile.Amount.Value(), 0);
  EXPECT_TRUE(source.IsWork.Value());
  w.Seconds(0.2f);
  EXPECT_EQ(pile.Amount.Value(), 1);
  // 12.6 s have now passed; the sixth item came at 12 s and filled the pile.
  w.Seconds(10.5f);
  EXPECT_EQ(pile.Amount.Value(), 6);
  EXPECT_FALSE(source.IsWork.Value());

  // Take one mid-way, let the timer run a second, then fill the pile again from elsewhere:
  // the source pauses with its timer where it stood.
  ModelStackable* taken = pile.Pop();
  ASSERT_NE(taken, nullptr);
  w.Seconds(1.0f);
  EXPECT_EQ(pile.Amount.Value(), 5);
  pile.Push(*taken, false);
  w.Seconds(5.0f);
  EXPECT_EQ(pile.Amount.Value(), 6);
  EXPECT_NEAR(source.Timer, 1.0f, 0.05f);

  taken = pile.Pop();
  ASSERT_NE(taken, nullptr);
  taken->Remove();
  // The timer goes on from 1 s, so 0.9 s leaves it just short of the 2 s cooldown and 0.2 s more
  // passes it.
  w.Seconds(0.9f);
  EXPECT_EQ(pile.Amount.Value(), 5);
  w.Seconds(0.2f);
  EXPECT_EQ(pile.Amount.Value(), 6);
  ExpectAllAccountedFor();
}

TEST_F(StackableSourceTest, ABuiltSourceStartsWithItsInitialItems) {
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{6, 2.0f}}, 4);
  // No frame has run yet: the initial items are placed while the source is being made.
  EXPECT_EQ(pile.Amount.Value(), 4);
  EXPECT_EQ(source.initialCount, 0) << "placed once per run";
  w.Seconds(2.1f);
  EXPECT_EQ(pile.Amount.Value(), 5);
  ExpectAllAccountedFor();
}

TEST_F(StackableSourceTest, AnUnbuiltSourceMakesNothingUntilItIsBuilt) {
  // The level must drop before the source is made, since a built source places its initial items
  // at once.
  built.SetLevel(0, false);
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{6, 1.0f}}, 3);
  w.Seconds(5.0f);
  EXPECT_EQ(pile.Amount.Value(), 0);
  EXPECT_FALSE(source.IsWork.Value());

  built.SetLevel(1, false);
  // The three initial items appear with the level change itself, before the next frame.
  EXPECT_EQ(pile.Amount.Value(), 3);
  w.Seconds(1.1f);
  EXPECT_EQ(pile.Amount.Value(), 4);
  ExpectAllAccountedFor();
}

TEST_F(StackableSourceTest, AnUpgradeRaisesTheCapacityAndShortensTheCooldown) {
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{2, 1.0f}, {4, 0.5f}});
  int feedback = 0;
  const engine::Subscription heard = source.SourceUpgradeFeedback.Subscribe([&] { ++feedback; });
  // Three cooldowns pass, but the capacity of 2 stops the source after two items.
  w.Seconds(3.0f);
  EXPECT_EQ(pile.Amount.Value(), 2);
  EXPECT_EQ(pile.Label.Value(), "2/2");

  speed.SetLevel(1, false);
  EXPECT_EQ(pile.Capacity.Value(), 4);
  EXPECT_EQ(feedback, 1);
  // With the new 0.5 s cooldown, the third item is due after 0.5 s and the fourth after 1 s.
  w.Seconds(0.55f);
  EXPECT_EQ(pile.Amount.Value(), 3);
  w.Seconds(0.5f);
  EXPECT_EQ(pile.Amount.Value(), 4);
  // Still one: making items does not raise the upgrade feedback.
  EXPECT_EQ(feedback, 1);
  ExpectAllAccountedFor();
}

TEST_F(StackableSourceTest, AMutedSourceProducesNothingAndKeepsItsTimer) {
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{6, 1.0f}});
  w.Seconds(0.5f);
  source.Muted = true;
  w.Seconds(3.0f);
  EXPECT_EQ(pile.Amount.Value(), 0);
  EXPECT_NEAR(source.Timer, 0.5f, 0.05f);
  source.Muted = false;
  // The kept 0.5 s and these 0.55 s together pass the 1 s cooldown.
  w.Seconds(0.55f);
  EXPECT_EQ(pile.Amount.Value(), 1);
}

TEST_F(StackableSourceTest, ACooldownOfZeroSetInCodeProducesNothing) {
  // Capturing starts before the source is made, so an error logged while it is being set up is
  // counted too.
  engine::LogCapture log;
  ModelStackableSource& source = w.MakeSource(pile, &built, speed, {{6, 0.0f}});
  w.Seconds(1.0f);
  EXPECT_EQ(pile.Amount.Value(), 0);
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError,
                                  "ModelStackableSource Source: "
                                  "cooldown must be greater than 0"),
            1)
      << "reported once, not every frame";
  // The flag stays true although nothing is made, so it does not prove that items are coming.
  EXPECT_TRUE(source.IsWork.Value());
}

}  // namespace
}  // namespace modules::stacking
