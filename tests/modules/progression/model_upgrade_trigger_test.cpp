/*
 * These tests cover the pad that sells a node's next level for money after the player has stood
 * still on it for three seconds. Payment and level are two separate moments: the money goes when
 * the fill completes, and the node rises after a short delay. Much of the code checks that gap,
 * including a player who leaves, a pad that is destroyed and a world that closes. The rest covers
 * the fill, the balance and the labels.
 */
#include "modules/progression/model_upgrade_trigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

// Counts the pad's signals and notes the game time of the last payment and purchase.
struct PadEar {
  // The callbacks hold `this` and a reference to the world, so the ear must stay at one address
  // and must not hear signals after the world is gone.
  explicit PadEar(ModelUpgradeTrigger& pad, PadWorld& w) {
    tick = pad.ChannelTick.Subscribe([this] { ++ticks; });
    pay = pad.ChannelPay.Subscribe([this, &w] {
      ++pays;
      paidAt = w.Now();
    });
    buy = pad.ChannelBuy.Subscribe([this, &w] {
      ++buys;
      boughtAt = w.Now();
    });
  }
  int ticks = 0;
  int pays = 0;
  int buys = 0;
  // -1 stands for "not heard yet", since game time itself may be 0.
  double paidAt = -1.0;
  double boughtAt = -1.0;
  engine::Subscription tick, pay, buy;
};

class ModelUpgradeTriggerTest : public ::testing::Test {
 protected:
  PadAssets assets;
  PadWorld w{assets};
  // Order matters here: the world creates the pad, and the ear subscribes to that pad.
  ModelUpgradeTrigger& pad = w.AddPad<ModelUpgradeTrigger>("Pad", 0.0f);
  PadEar ear{pad, w};
};

TEST_F(ModelUpgradeTriggerTest, StandingStillPaysAfterThreeSecondsAndRaisesLater) {
  w.GiveMoney(150);
  w.Frames(1);
  w.MoveTo(0.0f);
  w.Frames(1);
  // Taken after the frame in which the player enters, because the fill is timed from there and not
  // from the move.
  const double entered = w.Now();
  EXPECT_TRUE(pad.UpgradeVisible.Value());
  EXPECT_TRUE(pad.CanPay.Value());

  w.Seconds(2.9);
  EXPECT_EQ(ear.pays, 0);
  // 2.9 of 3 seconds is about 0.97, so the fill is nearly complete and the full 150 is still with
  // the player.
  EXPECT_GT(pad.Accumulation.Value(), 0.9f);
  EXPECT_EQ(w.Money(), 150);

  w.Seconds(0.2);
  ASSERT_EQ(ear.pays, 1);
  EXPECT_NEAR(ear.paidAt - entered, 3.0, 2.5 * PadWorld::kFrame);
  // The price of 100 leaves at once, 150 - 100 = 50, while the level is still 0.
  EXPECT_EQ(w.Money(), 50);
  EXPECT_EQ(w.Level(), 0) << "the level waits for the coins to land";
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  EXPECT_EQ(pad.Accumulation.Value(), 0.0f);
  // Three seconds hold six half-second marks, and the sixth falls together with the end of the
  // fill, so five or six ticks are both accepted.
  EXPECT_GE(ear.ticks, 5) << "a light tick every half second of the fill";
  EXPECT_LE(ear.ticks, 6);

  w.Seconds(1.0);
  EXPECT_EQ(ear.buys, 1);
  // Measured from the payment and not from the entry, so an error in the fill time does not leak
  // into this check.
  EXPECT_NEAR(ear.boughtAt - ear.paidAt, ModelUpgradeTrigger::kRaiseDelaySeconds,
              1.5 * PadWorld::kFrame);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.StoredLevel(), 1);
  ASSERT_EQ(w.recorder->raises.size(), 1u);
  EXPECT_EQ(w.recorder->raises[0], (testing::PadEventRecorder::Raise{"Kitchen", 1, false}));
  EXPECT_EQ(w.recorder->spends, 1);
  EXPECT_EQ(pad.LevelLabel.Value(), "LEVEL 1");
  EXPECT_EQ(pad.UpgradeLabel.Value(), "250<sprite name=cash>");
}

TEST_F(ModelUpgradeTriggerTest, TheNextLevelNeedsTheMoneyAndAFreshVisit) {
  w.GiveMoney(400);
  w.MoveTo(0.0f);
  w.Seconds(5.0);
  EXPECT_EQ(w.Level(), 1);
  // The 300 left would cover the next price of 250, so it is the hidden pad, not the balance, that
  // stops a second purchase.
  w.Seconds(5.0);
  EXPECT_EQ(w.Level(), 1) << "staying on a pad that hid itself buys nothing more";
  EXPECT_EQ(w.Money(), 300);

  w.MoveTo(PadWorld::kAway);
  w.Frames(2);
  w.MoveTo(0.0f);
  // The new visit takes 300 - 250 = 50 and reaches the last level, which leaves no price to show.
  w.Seconds(5.0);
  EXPECT_EQ(w.Level(), 2);
  EXPECT_EQ(w.Money(), 50);
  EXPECT_FALSE(pad.CanUpgrade.Value());
  EXPECT_EQ(pad.UpgradeLabel.Value(), "");
  EXPECT_EQ(ear.pays, 2);
  EXPECT_EQ(ear.buys, 2);
}

TEST_F(ModelUpgradeTriggerTest, WalkingOnThePadDoesNotFillItAndLeavingResetsTheFill) {
  w.GiveMoney(100);
  w.MoveTo(0.0f);
  w.Frames(1);
  for (int i = 0; i < 300; ++i) {
    // Both positions lie inside the area, so the pad stays visible while the player moves on every
    // frame and the fill cannot begin.
    w.MoveTo((i % 2 == 0) ? 0.3f : -0.3f);
    w.Frames(1);
  }
  EXPECT_TRUE(pad.UpgradeVisible.Value());
  EXPECT_EQ(pad.Accumulation.Value(), 0.0f);

  w.Seconds(2.0);
  EXPECT_NEAR(pad.Accumulation.Value(), 2.0f / 3.0f, 0.02f);
  w.MoveTo(PadWorld::kAway);
  w.Frames(1);
  EXPECT_EQ(pad.Accumulation.Value(), 0.0f);
  EXPECT_FALSE(pad.UpgradeVisible.Value());

  w.MoveTo(0.0f);
  // Had the two seconds of the first visit been kept, this visit would have completed the fill
  // after one more second. The payment comes only once a full three seconds have passed in a
  // single visit.
  w.Seconds(2.0);
  EXPECT_EQ(ear.pays, 0) << "the fill starts over on every visit";
  w.Seconds(1.5);
  EXPECT_EQ(ear.pays, 1);
  EXPECT_EQ(w.Money(), 0);
}

TEST_F(ModelUpgradeTriggerTest, WithoutTheMoneyThePadShowsButNeverFillsNorTakesAnything) {
  w.GiveMoney(99);
  w.MoveTo(0.0f);
  w.Frames(1);
  EXPECT_TRUE(pad.UpgradeVisible.Value());
  EXPECT_FALSE(pad.CanPay.Value());
  w.Seconds(5.0);
  EXPECT_EQ(pad.Accumulation.Value(), 0.0f);
  EXPECT_EQ(w.Money(), 99);
  EXPECT_EQ(w.Level(), 0);
  EXPECT_EQ(ear.ticks, 0);
  EXPECT_EQ(w.recorder->spends, 0);
}

// The checks follow each change of the balance with no frame between, so Affordable must react to
// the account itself. It compares the balance with the price of the next step, whether or not the
// player is near.
TEST_F(ModelUpgradeTriggerTest, AffordableFollowsTheBalanceAndTheNextPriceWithoutAVisit) {
  w.Frames(1);
  EXPECT_FALSE(pad.Affordable.Value());
  w.GiveMoney(99);
  EXPECT_FALSE(pad.Affordable.Value());
  w.GiveMoney(1);
  EXPECT_TRUE(pad.Affordable.Value()) << "the first step costs 100";
  EXPECT_FALSE(pad.UpgradeVisible.Value());

  w.MoveTo(0.0f);
  w.Seconds(4.0);
  ASSERT_EQ(w.Level(), 1);
  EXPECT_FALSE(pad.Affordable.Value()) << "the purchase spent it all";
  w.GiveMoney(249);
  EXPECT_FALSE(pad.Affordable.Value());
  w.GiveMoney(1);
  EXPECT_TRUE(pad.Affordable.Value()) << "the next step costs 250";
  // 250 - 1 = 249 is one short again.
  w.inventory->Account().Pay(*assets.money, 1);
  EXPECT_FALSE(pad.Affordable.Value()) << "spending elsewhere shows at once";

  // With no next step there is no price to meet, so even 1249 does not count as affordable.
  assets.kitchen->SetLevel(2, false);
  w.GiveMoney(1000);
  EXPECT_FALSE(pad.Affordable.Value()) << "nothing is left to sell";
}

TEST_F(ModelUpgradeTriggerTest, MoneySpentWhileFillingFailsThePurchaseAndTakesNothing) {
  w.GiveMoney(100);
  w.MoveTo(0.0f);
  w.Seconds(2.0);
  // The fill is about two thirds done when the balance drops to 40. The price is not reserved on
  // entry, so the purchase must fail as a whole and leave the 40 alone.
  w.inventory->Account().Pay(*assets.money, 60);
  w.Seconds(2.0);
  EXPECT_EQ(ear.pays, 0);
  EXPECT_EQ(w.Money(), 40);
  EXPECT_FALSE(pad.UpgradeVisible.Value()) << "the pad hides until it is entered again";
  w.Seconds(2.0);
  EXPECT_EQ(w.Level(), 0);
  EXPECT_EQ(ear.buys, 0);
}

TEST_F(ModelUpgradeTriggerTest, APurchaseInFlightFinishesWhenThePlayerWalksAway) {
  w.GiveMoney(100);
  w.MoveTo(0.0f);
  // 3.1 seconds lands between the payment at three seconds and the delayed raise.
  w.Seconds(3.1);
  ASSERT_EQ(ear.pays, 1);
  w.MoveTo(PadWorld::kAway);
  w.Seconds(1.0);
  EXPECT_EQ(w.Level(), 1);
}

TEST_F(ModelUpgradeTriggerTest, DestroyingThePadWhileTheCoinsFlyGivesTheLevelAtOnce) {
  w.GiveMoney(100);
  w.MoveTo(0.0f);
  w.Seconds(3.1);
  ASSERT_EQ(ear.pays, 1);
  ASSERT_EQ(w.Level(), 0);
  // The raise is still waiting on a pad that is about to vanish. The money is already gone, so the
  // level must be handed over during destruction or the player would lose it.
  w.world->Destroy(pad.Owner());
  w.Frames(1);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.StoredLevel(), 1);
  EXPECT_EQ(ear.buys, 1);
  // Waits beyond the raise delay, so that a timer left running would show up as a second raise.
  w.Seconds(1.0);
  EXPECT_EQ(w.Level(), 1) << "the level is given once";
  EXPECT_EQ(w.recorder->raises.size(), 1u);
}

TEST_F(ModelUpgradeTriggerTest, QuittingWhileTheCoinsFlyStoresTheLevel) {
  engine::LogCapture log;
  w.GiveMoney(100);
  w.MoveTo(0.0f);
  w.Seconds(3.1);
  ASSERT_EQ(ear.pays, 1);
  ASSERT_EQ(w.Level(), 0);
  // Closing inside the gap must store the new level along with the reduced balance; a save with
  // just one of them would lose the purchase or give it away.
  w.Close();
  EXPECT_EQ(w.StoredLevel(), 1);
  EXPECT_EQ(assets.prefs.GetInt("__inventory_money", -1), 0);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST(ModelUpgradeTriggerLabels, FollowTheNodeLevel) {
  struct Case {
    int level;
    bool canUpgrade;
    std::string levelLabel;
    std::string price;
  };
  // The levels run 1, 2, 0, so the labels have to follow a fall as well as a rise, including the
  // return of the price after the top level had cleared it.
  const Case cases[] = {
      {1, true, "LEVEL 1", "250<sprite name=cash>"},
      {2, false, "LEVEL 2", ""},
      {0, true, "BUILD", "100<sprite name=cash>"},
  };
  PadAssets assets;
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTrigger>("Pad", 0.0f);
  pad.icon.name = "oven";
  for (const Case& c : cases) {
    assets.kitchen->SetLevel(c.level, false);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(pad.CanUpgrade.Value(), c.canUpgrade);
    EXPECT_EQ(pad.LevelLabel.Value(), c.levelLabel);
    EXPECT_EQ(pad.UpgradeLabel.Value(), c.price);
    EXPECT_EQ(pad.UpgradeType.Value(), "BUILD");
    EXPECT_EQ(pad.UpgradeImage.Value().name, "oven");
    EXPECT_EQ(pad.NodeLevel()->Value(), c.level);
  }
  // At the last level the pad does not show.
  assets.kitchen->SetLevel(2, false);
  w.GiveMoney(1000);
  w.MoveTo(0.0f);
  w.Seconds(4.0);
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  EXPECT_EQ(w.Money(), 1000);
}

TEST(ModelUpgradeTriggerLabels, ANodeNotYetAvailableShowsTheCaptionAndSellsNothing) {
  PadAssets assets;
  auto parent = assets.MakeNode("hall-guid", "Hall");
  auto child = assets.MakeNode("oven-guid", "Oven");
  child->parent = engine::Handle<ProgressionNode>(parent.get());
  child->parentLevel = 1;
  PadWorld w(assets);
  child->Load(assets.prefs);
  auto& pad = w.AddPad<ModelUpgradeTrigger>("Pad", 0.0f, child.get());
  // The node is at -1 because its parent is below level 1. The caption is the same as at level 0,
  // so CanUpgrade is what tells the two apart.
  ASSERT_EQ(child->Level().Value(), -1);
  EXPECT_FALSE(pad.CanUpgrade.Value());
  EXPECT_EQ(pad.LevelLabel.Value(), "BUILD");
  w.GiveMoney(500);
  w.MoveTo(0.0f);
  w.Seconds(4.0);
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  EXPECT_EQ(w.Money(), 500);
  w.Close();
}

}  // namespace
}  // namespace modules::progression
