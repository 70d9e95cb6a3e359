/*
 * Runs the whole path of collected money: a looter near a pile or a loose coin takes it, the
 * credit component holds it as pending for a short delay, and then the inventory receives it and
 * reports it. The tests step frames to separate these stages, since the pile is empty well before
 * the balance rises. The later ones cut the path short, by a missing channel, a destroyed looter,
 * a lost inventory or the end of the game, and check that money is neither lost nor credited
 * twice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "modules/looting/component_loot_inventory.h"
#include "modules/looting/loot/looter_component.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/progression/nodes/progression_node.h"
#include "tests/modules/looting/looting_fixture.h"
#include "tests/support/scratch_dir.h"

namespace modules::looting {
namespace {

class LooterTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  engine::GameObject& payer = w.world->CreateObject("Payer");
};

TEST_F(LooterTest, APileIsSweptWholeAndCreditedAfterTheDelay) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 250);
  int swept = 0;
  auto sweeps = pile.OnLoot.Subscribe([&] { ++swept; });
  int credited = 0;
  auto looter = w.MakeLooter({0.5f, 0.5f, 0.5f});
  auto onLootable = looter.vm->onLootable.Subscribe([&] { ++credited; });
  w.Frames(1);
  // One frame empties the pile in a single sweep, and the whole 250 is then pending, not yet in
  // the balance.
  EXPECT_EQ(swept, 1);
  EXPECT_EQ(pile.Amount.Value(), 0);
  EXPECT_EQ(pile.Count(), 0);
  EXPECT_EQ(looter.credit->PendingAmount(*w.money), 250);
  EXPECT_EQ(w.Balance(), 0);
  // The credit falls between 0.7 and 0.9 s after this frame, hence a check on each side.
  w.Seconds(0.7);
  EXPECT_EQ(w.Balance(), 0);
  w.Seconds(0.2);
  EXPECT_EQ(w.Balance(), 250);
  // 250 units arrive as one signal and one analytics record, not one per coin.
  EXPECT_EQ(credited, 1);
  EXPECT_EQ(looter.credit->PendingCount(), 0);
  ASSERT_EQ(w.provider->Loot().size(), 1u);
  EXPECT_EQ(w.provider->Loot()[0]->Amount(), 250);
}

TEST_F(LooterTest, ALooterOutsideTheBoxSweepsNothing) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 5);
  // 1.01 along x is just outside the pile's box, while 0.5 on each axis in the test above is
  // inside.
  w.MakeLooter({1.01f, 0.0f, 0.0f});
  w.Seconds(1.0);
  EXPECT_EQ(pile.Amount.Value(), 5);
  EXPECT_EQ(w.Balance(), 0);
}

TEST_F(LooterTest, MoneyArrivingWhileTheLooterStandsThereIsSweptAgain) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  int swept = 0;
  auto sweeps = pile.OnLoot.Subscribe([&] { ++swept; });
  w.MakeLooter({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 3);
  w.Frames(1);
  pile.Append(payer.Tf(), 4);
  w.Frames(1);
  // A third frame over the now empty pile must not count as a sweep, so the total stays at two.
  w.Frames(1);
  EXPECT_EQ(swept, 2);
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), 7);
}

// The amount in the pile, the looter's income factor and the balance expected once the delay is
// over.
struct IncomeCase {
  float factor;
  int amount;
  int credited;
};

class LooterIncomeTest : public LooterTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(LooterIncomeTest, TheIncomeFactorIsAppliedRoundedUp) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), GetParam().amount);
  w.MakeLooter({0.0f, 0.0f, 0.0f}, GetParam().factor);
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), GetParam().credited);
}

// Fractions go up: 1.5 * 5 = 7.5 gives 8, and 1.1 * 1 = 1.1 gives 2. Whole results such as 2 * 7 =
// 14 stay as they are.
INSTANTIATE_TEST_SUITE_P(Factors, LooterIncomeTest,
                         ::testing::Values(IncomeCase{1.0f, 250, 250}, IncomeCase{1.5f, 5, 8},
                                           IncomeCase{2.0f, 7, 14}, IncomeCase{1.1f, 1, 2}));

TEST_F(LooterTest, TheFactorFollowsTheIncomeNodeLevel) {
  progression::ProgressionNode income;
  income.SetGuid("income");
  income.Load(w.prefs());
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f});
  looter.credit->channelIncome.node = engine::Handle<progression::ProgressionNode>(&income);
  // Indexed by the node's level: the upgrade below moves it from 0 to 1, so the factor is 3 and 10
  // becomes 30.
  looter.credit->channelIncome.levels = {1.0f, 3.0f};
  income.Upgrade(false);
  pile.Append(payer.Tf(), 10);
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), 30);
  // The node is a local and goes before the fixture's world, so the looter must let go of it here.
  looter.credit->channelIncome.node = nullptr;
}

// The looter walks its set of piles, whatever kind they are; a pile is in it only while
// enabled.
TEST_F(LooterTest, ThePilesInTheLootersSetAreOfferedTheLooterEveryFrame) {
  // Records who was offered and takes nothing, which shows that the looter needs no more than the
  // ILootPile interface.
  struct CountingPile final : engine::Tracked, ILootPile {
    std::vector<LooterComponent*> offered;
    void Tick(LooterComponent& looter) override { offered.push_back(&looter); }
  };
  CountingPile counting;
  LooterComponent::Batches().Add(engine::Handle<ILootPile>(&counting));
  auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f});
  w.Frames(2);
  // The set is reached through a static function and outlives this test, so the local pile has to
  // leave it before it is destroyed.
  LooterComponent::Batches().Remove(engine::Handle<ILootPile>(&counting));
  EXPECT_EQ(counting.offered, (std::vector<LooterComponent*>{looter.looter, looter.looter}));
}

TEST_F(LooterTest, ADisabledPileIsLeftAloneUntilEnabledAgain) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 5);
  // Disabling removes the pile from the looter's set but keeps its 5 units, which are swept in the
  // first frame after it is enabled again.
  pile.SetEnabled(false);
  w.MakeLooter({0.5f, 0.5f, 0.5f});
  w.Frames(1);
  EXPECT_EQ(pile.Amount.Value(), 5);
  pile.SetEnabled(true);
  w.Frames(1);
  EXPECT_EQ(pile.Amount.Value(), 0);
}

TEST_F(LooterTest, LooseCoinsAreTakenOneByOneStrictlyInsideTheDistance) {
  auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f});
  // Exactly at the distance, and near but far above: only the second counts.
  w.money->Spawn(*w.world, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
  // Its horizontal distance is 1.9, under the limit of 2, and the 30 units of height do not count.
  // The coin at exactly 2.0 stays, since the comparison is strict.
  w.money->Spawn(*w.world, {0.0f, 0.0f, 1.9f}, {0.0f, 30.0f, 1.9f});
  w.Seconds(0.4);
  EXPECT_EQ(ModelLootable::Set().Count(), 1);
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), 1);
  EXPECT_EQ(ModelLootable::Set().Count(), 1);
  static_cast<void>(looter);
}

TEST_F(LooterTest, ALooterWithoutItsChannelLeavesThePileAlone) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 6);
  engine::LogCapture log;
  engine::GameObject& player = w.world->CreateObject("Player");
  // Inactive until the property is set, so the component wakes up looking for the missing channel.
  player.SetActive(false);
  player.AddComponent<testing::TestLooter>();
  player.AddComponent<LooterComponent>().property = "Missing";
  player.SetActive(true);
  w.Seconds(1.0);
  EXPECT_EQ(pile.Amount.Value(), 6);
  EXPECT_EQ(w.Balance(), 0);
  // A full second of frames passes, yet the warning is logged once.
  EXPECT_EQ(
      log.CountStartingWith(engine::LogLevel::kWarning, "ObservableCommand<SignalLoot> Missing"),
      1);
}

TEST_F(LooterTest, SweptMoneyIsCreditedAtOnceWhenTheLooterIsDestroyed) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 40);
  auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f});
  w.Frames(1);
  ASSERT_EQ(looter.credit->PendingAmount(*w.money), 40);
  // Destroying the looter within the delay must pay out the pending 40 immediately.
  w.world->DestroyImmediate(*looter.object);
  EXPECT_EQ(w.Balance(), 40);
  // Waits beyond the usual delay to show that the same money is not credited a second time.
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), 40);
}

// Keeps the records where the test can read them once the world is gone.
class OutlivingProvider : public core::analytics::AAnalyticsProvider {
 public:
  // Copies each record into a vector owned by the test. `into` has to be set before the first
  // record arrives, as it is dereferenced unchecked.
  void Send(const core::analytics::AnalyticsEvent& payload) override { into->push_back(payload); }
  std::vector<core::analytics::AnalyticsEvent>* into = nullptr;
};

// The receipts among `records`, as "amount -> balance".
std::vector<std::string> Receipts(const std::vector<core::analytics::AnalyticsEvent>& records) {
  std::vector<std::string> out;
  for (const auto& record : records) {
    const auto* t = std::get_if<core::analytics::EventLootTransaction>(&record);
    // Other kinds of record and spending are skipped, leaving the credits in the order they were
    // sent.
    if (t == nullptr || t->Type() != core::analytics::LootTransactionType::Get) continue;
    out.push_back(std::to_string(t->Amount()) + " -> " + std::to_string(t->ResultBalance()));
  }
  return out;
}

// Money swept but not yet credited when the game exits, or when the inventory has gone
// first, reaches the save file and is reported once, as a credit after the delay is.
enum class Ending { kGameExits, kInventoryGoesFirst };
class LooterEndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(LooterEndingTest, SweptMoneyStillWaitingIsStoredAndReported) {
  const test_support::ScratchDir scratch;
  const auto path = scratch / "save.db";
  // Declared outside the block, so it is still there to read after the world has gone.
  std::vector<core::analytics::AnalyticsEvent> records;
  {
    // Declared before the world and so destroyed after it; money credited during the world's
    // teardown can still be written.
    engine::SqlitePrefs prefs(path);
    testing::LootingWorld w(&prefs);
    w.provider->Owner().AddComponent<OutlivingProvider>().into = &records;
    engine::GameObject& payer = w.world->CreateObject("Payer");
    ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
    pile.Append(payer.Tf(), 25);
    auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f});
    // An earlier credit of 5 makes the totals telling: the late 25 must be added to it, giving 30,
    // and not replace it.
    w.inventory->Receive(*w.money, 5, core::analytics::LootTransactionReason::Other);
    w.Frames(2);  // swept, not yet credited
    ASSERT_EQ(w.Balance(), 5);
    ASSERT_EQ(looter.credit->PendingAmount(*w.money), 25);
    if (GetParam() == Ending::kInventoryGoesFirst) {
      // With the inventory gone first, the looter's own teardown has no live inventory to credit,
      // yet the 25 must still reach the store and the report. In the other case both go with the
      // world.
      w.world->DestroyImmediate(*w.inventory);
      w.world->DestroyImmediate(*looter.object);
    }
  }  // the game exits: the world goes, then the store
  EXPECT_EQ(Receipts(records), (std::vector<std::string>{"5 -> 5", "25 -> 30"}));
  // Opens the file afresh, so the 30 is read from disk and not from the memory of the earlier
  // store.
  engine::SqlitePrefs prefs(path);
  EXPECT_EQ(prefs.GetInt("__inventory_money", -1), 30);
}

INSTANTIATE_TEST_SUITE_P(Endings, LooterEndingTest,
                         ::testing::Values(Ending::kGameExits, Ending::kInventoryGoesFirst),
                         [](const ::testing::TestParamInfo<Ending>& ending) {
                           return ending.param == Ending::kGameExits ? "GameExits"
                                                                     : "InventoryGoesFirst";
                         });

}  // namespace
}  // namespace modules::looting
