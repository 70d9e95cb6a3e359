/*
 * Raises the player level in a small simulated world and checks what the reward component pays for
 * it. A test builds a LevelWorld, fills the reward table, calls StartHud, changes the level and
 * then runs frames, because the payment arrives after a short delay. Balances show what was paid,
 * while coinsMade counts the coins spawned for show, so the two are checked apart.
 */
#include "modules/progression/level_bar/player_money_reward_on_level_up.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/modules/level_bar/level_world.h"

namespace modules::level_bar::testing {
namespace {

class PlayerMoneyRewardTest : public ::testing::Test {
 protected:
  // Rows of 100, 200 and 300 money, reached at levels 2 (row 0)... by the table's clamp.
  static LevelWorld::Options ThreeRows(LevelWorld& w) {
    // Each row holds a handle made from the address of w.money, so the world has to exist before
    // its rows can be built.
    LevelWorld::Options options;
    options.rewards = {LevelWorld::Reward({{engine::Handle(&w.money), 100}}),
                       LevelWorld::Reward({{engine::Handle(&w.money), 200}}),
                       LevelWorld::Reward({{engine::Handle(&w.money), 300}})};
    return options;
  }
};

struct RowCase {
  int reachedLevel;
  int paid;
};

class PlayerMoneyRewardRowTest : public ::testing::TestWithParam<RowCase> {};

// The row index is the reached level minus one, held within the table. With three rows, level 2
// gives index 1 and pays 200, level 7 gives index 6, held at 2, and pays 300, and level 0 gives
// -1, held at 0, and pays 100.
TEST_P(PlayerMoneyRewardRowTest, PaysTheRowOfTheReachedLevelClampedToTheTable) {
  LevelWorld w(LevelWorld::Options{});
  w.reward->_moneyRewards = {LevelWorld::Reward({{engine::Handle(&w.money), 100}}),
                             LevelWorld::Reward({{engine::Handle(&w.money), 200}}),
                             LevelWorld::Reward({{engine::Handle(&w.money), 300}})};
  w.StartHud();
  w.Frames(1);
  w.level.SetLevel(GetParam().reachedLevel, false);
  w.Seconds(0.5);
  EXPECT_EQ(w.Balance(w.money), GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerMoneyRewardRowTest,
                         ::testing::Values(RowCase{1, 100}, RowCase{2, 200}, RowCase{3, 300},
                                           RowCase{7, 300}, RowCase{0, 100}));

TEST_F(PlayerMoneyRewardTest, PaysInFullAfterTheDelayWithAFewCoinsShown) {
  LevelWorld w(LevelWorld::Options{});
  w.reward->_moneyRewards = {
      LevelWorld::Reward({{engine::Handle(&w.money), 1000}, {engine::Handle(&w.gems), 3}})};
  w.StartHud();
  w.Frames(1);
  w.level.Upgrade(false);
  w.Frames(6);  // 0.1 s: not yet
  EXPECT_EQ(w.Balance(w.money), 0);
  EXPECT_EQ(w.coinsMade, 0);
  // Together with the six frames above this makes 0.3 s, so the delay has to end between 0.1 s and
  // 0.3 s.
  w.Seconds(0.2);
  EXPECT_EQ(w.Balance(w.money), 1000);
  EXPECT_EQ(w.Balance(w.gems), 3);
  // The shown coins are capped per entry, not the payment: 1000 money spawns 25 coins and 3 gems
  // spawn 3, yet both balances receive the full amount.
  EXPECT_EQ(w.coinsMade, 25 + 3);
  w.Seconds(2.0);
  EXPECT_EQ(w.Balance(w.money), 1000);  // paid once
}

TEST_F(PlayerMoneyRewardTest, TheAnimatedCountFollowsTheSetting) {
  LevelWorld w(LevelWorld::Options{});
  w.reward->_moneyRewards = {LevelWorld::Reward({{engine::Handle(&w.money), 1000}})};
  w.reward->_maxParticlesInAnimationCount = 7;
  w.StartHud();
  w.level.Upgrade(false);
  w.Seconds(0.5);
  EXPECT_EQ(w.coinsMade, 7);
  EXPECT_EQ(w.Balance(w.money), 1000);
}

TEST_F(PlayerMoneyRewardTest, NoRowsPayNothing) {
  LevelWorld w(LevelWorld::Options{});
  w.StartHud();
  w.level.Upgrade(false);
  w.Seconds(0.5);
  EXPECT_EQ(w.Balance(w.money), 0);
  // An empty table must yield a reward without entries, since there is no row to clamp to.
  EXPECT_TRUE(w.reward->GetNextReward()._entries.empty());
}

TEST_F(PlayerMoneyRewardTest, CurrentAndNextRewardsAreTheRowsOfThisAndTheComingLevel) {
  LevelWorld w(LevelWorld::Options{});
  w.reward->_moneyRewards = ThreeRows(w).rewards;
  w.StartHud();
  w.level.SetLevel(1, false);
  EXPECT_EQ(w.reward->GetCurrentReward()._entries[0].amount, 100);
  EXPECT_EQ(w.reward->GetNextReward()._entries[0].amount, 200);
  w.level.SetLevel(3, false);
  // At level 3 the next index would be 3, past the table, so the last row answers for both the
  // current and the next reward.
  EXPECT_EQ(w.reward->GetCurrentReward()._entries[0].amount, 300);
  EXPECT_EQ(w.reward->GetNextReward()._entries[0].amount, 300);
  EXPECT_EQ(w.reward->PlayerLevelNode(), &w.level);
}

TEST_F(PlayerMoneyRewardTest, ADisabledRewardListensToNothing) {
  LevelWorld w(LevelWorld::Options{});
  w.reward->_moneyRewards = ThreeRows(w).rewards;
  w.StartHud();
  // Disabled after StartHud, so this covers a reward that has already started, not one that was
  // off from the beginning.
  w.reward->SetEnabled(false);
  w.level.Upgrade(false);
  w.Seconds(0.5);
  EXPECT_EQ(w.Balance(w.money), 0);
}

}  // namespace
}  // namespace modules::level_bar::testing
