/*
 * A pad that takes the price of a step in instalments is checked here while the player comes,
 * stays and leaves. Coins move from the player's balance into an account of the pad, which is kept
 * in the preferences, and a completed price empties that account and raises the node. The tests
 * compare both sides of that transfer with the progress, the label and the stored values.
 */
#include "modules/progression/model_upgrade_trigger_partial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

// Written out in full instead of being asked of the pad, so a change in how the key is formed
// fails here; instalments saved under the old key would no longer be found.
constexpr const char* kStoredInstalments = "upgrade_kitchen-guidmoney";

// Reads the pad's own account, which is separate from the player's balance that `w.Money()`
// returns.
int Held(ModelUpgradeTriggerPartial& pad, const looting::LootableDefinition& type) {
  return pad.Account()->GetAmount(type);
}

TEST(ModelUpgradeTriggerPartial, PaysWhatTheBalanceAllowsAndKeepsItAcrossARestart) {
  PadAssets assets;
  {
    // The inner scope ends this world while the assets and their preferences live on, which is
    // what makes the second world a restart.
    PadWorld w(assets);
    auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
    w.GiveMoney(30);
    w.MoveTo(0.0f);
    w.Seconds(3.0);
    EXPECT_EQ(Held(pad, *assets.money), 30);
    EXPECT_EQ(w.Money(), 0);
    // 30 of 100 paid gives 0.3, and the label shows the 70 still owed, not the full price.
    EXPECT_FLOAT_EQ(pad.UpgradeProgress.Value(), 0.3f);
    EXPECT_EQ(pad.UpgradeLabel.Value(), "70<sprite name=cash>");
    EXPECT_EQ(w.Level(), 0);
    EXPECT_EQ(assets.prefs.GetInt(kStoredInstalments, -1), 30);
    EXPECT_EQ(w.recorder->spends, 0) << "instalments move between accounts, they are not spent";
  }
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
  w.Frames(1);
  EXPECT_FLOAT_EQ(pad.UpgradeProgress.Value(), 0.3f);
  EXPECT_EQ(pad.UpgradeLabel.Value(), "70<sprite name=cash>");

  // 30 kept from before plus 70 now meets the price of 100 exactly. The account is then emptied
  // and stored as 0, so the next step, at 250, starts with no progress.
  w.GiveMoney(70);
  w.MoveTo(0.0f);
  w.Seconds(5.0);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.StoredLevel(), 1);
  EXPECT_EQ(w.Money(), 0);
  EXPECT_EQ(Held(pad, *assets.money), 0);
  EXPECT_EQ(assets.prefs.GetInt(kStoredInstalments, -1), 0);
  EXPECT_EQ(pad.UpgradeLabel.Value(), "250<sprite name=cash>");
  EXPECT_FLOAT_EQ(pad.UpgradeProgress.Value(), 0.0f);
  EXPECT_EQ(pad.LevelLabel.Value(), "LEVEL 1");
}

TEST(ModelUpgradeTriggerPartial, AStepPaidOverTwoVisitsRaisesTheNodeOnce) {
  PadAssets assets;
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
  w.GiveMoney(30);
  w.MoveTo(0.0f);
  w.Seconds(2.0);
  w.MoveTo(PadWorld::kAway);
  w.Frames(1);
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  EXPECT_EQ(Held(pad, *assets.money), 30) << "leaving refunds nothing";

  // With the 30 already held, 80 more makes 110: the step takes 100 and the remaining 10 count
  // towards the next one, leaving 240 of 250 owed.
  w.GiveMoney(80);
  w.Seconds(1.0);
  EXPECT_EQ(w.Money(), 80) << "nothing is paid while the player is away";
  w.MoveTo(0.0f);
  w.Seconds(4.0);
  EXPECT_EQ(w.Level(), 1);
  ASSERT_EQ(w.recorder->raises.size(), 1u);
  // The pad stays open: what is left goes on to the next step.
  EXPECT_EQ(w.Money(), 0);
  EXPECT_EQ(Held(pad, *assets.money), 10);
  EXPECT_EQ(pad.UpgradeLabel.Value(), "240<sprite name=cash>");
}

TEST(ModelUpgradeTriggerPartial, LongStandsPayFasterAndEveryVisitStartsSlow) {
  PadAssets assets;
  // The price is far above what the measured frames can pay, so no step completes and empties the
  // account in the middle of a measurement.
  assets.kitchen->upgrades = {PadAssets::Price({{*assets.money, 100000}})};
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
  w.GiveMoney(100000);
  w.MoveTo(0.0f);
  w.Frames(1);  // enter
  // Returns how many coins arrived during these frames, taken as a difference so that earlier
  // payments do not count.
  auto paidOver = [&](int frames) {
    const int before = Held(pad, *assets.money);
    w.Frames(frames);
    return Held(pad, *assets.money) - before;
  };
  const int first = paidOver(40);
  EXPECT_EQ(first, 40) << "one coin a frame at first";
  // This stretch is not measured; it lets the pace build up. The next 40 frames must then bring
  // more than 120 coins, against 40 at the start.
  paidOver(160);
  const int later = paidOver(40);
  EXPECT_GT(later, 3 * first);

  w.MoveTo(PadWorld::kAway);
  w.Frames(1);
  w.MoveTo(0.0f);
  w.Frames(2);  // enter, then one paying frame
  EXPECT_EQ(paidOver(40), 40);
  EXPECT_FLOAT_EQ(Held(pad, *assets.money) + w.Money(), 100000.0f) << "no coin is lost";
}

TEST(ModelUpgradeTriggerPartial, PaysOneCurrencyPerFrameTheFirstStillOwedThatCanBePaid) {
  PadAssets assets;
  assets.kitchen->upgrades = {PadAssets::Price({{*assets.money, 10}, {*assets.gems, 5}})};
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
  w.GiveMoney(3);
  w.inventory->Account().Receive(*assets.gems, 5);
  w.MoveTo(0.0f);
  // The entering frame pays nothing and the next one pays a single coin, hence 1 after two frames
  // and 3 after four. The fifth frame finds the balance empty and turns to gems.
  w.Frames(2);  // enter, one still frame
  EXPECT_EQ(Held(pad, *assets.money), 1);
  EXPECT_EQ(Held(pad, *assets.gems), 0);
  w.Frames(2);
  EXPECT_EQ(Held(pad, *assets.money), 3);
  EXPECT_EQ(Held(pad, *assets.gems), 0);
  w.Frames(1);
  EXPECT_EQ(Held(pad, *assets.gems), 1) << "money ran out: the next currency owed is paid";
  w.Seconds(2.0);
  EXPECT_EQ(Held(pad, *assets.money), 3);
  EXPECT_EQ(Held(pad, *assets.gems), 5);
  EXPECT_EQ(w.Money(), 0);
  EXPECT_EQ(w.inventory->GetAmount(*assets.gems), 0);
  EXPECT_EQ(w.Level(), 0);
  // Progress counts both currencies together: 3 of 10 money and 5 of 5 gems make 8 of 15. The
  // label names the one still owed, 10 - 3 = 7 money.
  EXPECT_NEAR(pad.UpgradeProgress.Value(), 8.0f / 15.0f, 1e-6f);
  EXPECT_EQ(pad.UpgradeLabel.Value(), "7<sprite name=cash>");
}

TEST(ModelUpgradeTriggerPartial, AnEmptyBalancePaysNothingAndAFullNodeShowsNothing) {
  PadAssets assets;
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerPartial>("Pad", 0.0f);
  w.MoveTo(0.0f);
  w.Seconds(2.0);
  EXPECT_TRUE(pad.UpgradeVisible.Value());
  EXPECT_EQ(Held(pad, *assets.money), 0);
  EXPECT_EQ(w.Level(), 0);

  w.MoveTo(PadWorld::kAway);
  w.Frames(1);
  // The node has two steps, so level 2 is its last and the 500 given next must stay untouched.
  assets.kitchen->SetLevel(2, false);
  w.GiveMoney(500);
  w.MoveTo(0.0f);
  w.Seconds(2.0);
  EXPECT_FALSE(pad.CanUpgrade.Value());
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  EXPECT_EQ(w.Money(), 500);
}

}  // namespace
}  // namespace modules::progression
