/*
 * Checks the money pile on its own, with no looter near: how payments change the amount, its label
 * and the coins shown, and how coins find their grid slots and return to the pool. Payments enter
 * through Append, which takes the payer's transform as the coins' starting point. The amount and
 * the coin count are separate, since the count stops at a limit while the amount goes on to the
 * largest int.
 */
#include "modules/looting/batches/model_lootable_batch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "modules/boosters/definitions/booster_definition.h"
#include "modules/looting/loot/model_lootable.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

class ModelLootableBatchTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  engine::GameObject& payer = w.world->CreateObject("Payer");
};

TEST_F(ModelLootableBatchTest, LabelFollowsTheAmountAndEveryChangeBounces) {
  // A payment of 3 bounces three times, once per unit, so small payments are counted up and not
  // added in one jump.
  int bounces = 0;
  auto counting = pile.Bounce.Subscribe([&] { ++bounces; });
  EXPECT_EQ(pile.Label.Value(), "0");
  pile.Append(payer.Tf(), 3);
  EXPECT_EQ(pile.Amount.Value(), 3);
  EXPECT_EQ(pile.Label.Value(), "3");
  EXPECT_EQ(bounces, 3);
  // Zero and negative payments are ignored: the amount stays 3 and is never reduced this way.
  pile.Append(payer.Tf(), 0);
  pile.Append(payer.Tf(), -4);
  EXPECT_EQ(pile.Amount.Value(), 3);
}

TEST_F(ModelLootableBatchTest, TheIncomeBoosterRaisesEachPaymentRoundedUp) {
  boosters::BoosterDefinition booster;
  booster.Start(w.prefs(), w.world.get());
  pile.incomeBooster = engine::Handle<boosters::BoosterDefinition>(&booster);
  pile.Append(payer.Tf(), 5);
  EXPECT_EQ(pile.Amount.Value(), 5);
  booster.AddSeconds(10.0f);
  // Boosted is read after a frame, which gives the pile the chance to notice the time just added.
  w.Frames(1);
  EXPECT_TRUE(pile.Boosted.Value());
  // The same payment of 5 now adds 8, which takes the amount from 5 to 13.
  pile.Append(payer.Tf(), 5);
  EXPECT_EQ(pile.Amount.Value(), 13);
  // The booster is a local and dies before the fixture's pile, so the handle is cleared first.
  pile.incomeBooster = nullptr;
}

TEST_F(ModelLootableBatchTest, CoinsFillTheGridLayerByLayer) {
  // Eight coins fill a layer. Index 17 is two full layers plus one coin: height 2 * 0.15 = 0.3,
  // then the second slot of the layer, which differs from the first in z only. Offsets are
  // centred, so x runs from -0.9 to 0.9 and z from -0.6 to 0.6.
  struct Case {
    int index;
    engine::Vec3 offset;
  };
  // 2 columns x 4 rows per layer, spacing (0.6, 0.15, 1.2).
  const Case cases[] = {{0, {-0.9f, 0.0f, -0.6f}},  {1, {-0.9f, 0.0f, 0.6f}},
                        {2, {-0.3f, 0.0f, -0.6f}},  {7, {0.9f, 0.0f, 0.6f}},
                        {8, {-0.9f, 0.15f, -0.6f}}, {17, {-0.9f, 0.3f, 0.6f}}};
  for (const Case& c : cases) {
    const engine::Vec3 p = pile.GridPos(c.index, 2, 4);
    EXPECT_NEAR(p.x, c.offset.x, 1e-5f) << c.index;
    EXPECT_NEAR(p.y, c.offset.y, 1e-5f) << c.index;
    EXPECT_NEAR(p.z, c.offset.z, 1e-5f) << c.index;
  }
}

TEST_F(ModelLootableBatchTest, ACoinLandsOnItsGridSlot) {
  // Moved off the origin to show that slots are relative to the pile. The ninth coin has index 8,
  // so it starts the second layer at height 0.15 and x = 5 - 0.9 = 4.1.
  pile.Owner().Tf().SetPosition({5.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 9);
  // Long enough for the coins to finish their flight; before that their positions are still
  // changing.
  w.Seconds(1.2);
  ASSERT_EQ(pile.Count(), 9);
  const ModelLootable* ninth = pile.Coins()[8].Get();
  ASSERT_NE(ninth, nullptr);
  EXPECT_NEAR(ninth->Tf().Position().y, 0.15f, 1e-4f);
  EXPECT_NEAR(ninth->Tf().Position().x, 5.0f - 0.9f, 1e-4f);
  EXPECT_NEAR(ninth->Tf().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(ModelLootableBatchTest, AtMostNinetyNineCoinsAreShown) {
  pile.Append(payer.Tf(), 99);
  EXPECT_EQ(pile.Count(), 99);
  // 99 + 151 = 250 is kept in full although no further coin appears.
  pile.Append(payer.Tf(), 151);
  EXPECT_EQ(pile.Amount.Value(), 250);
  EXPECT_EQ(pile.Count(), 99);
  EXPECT_EQ(ModelLootable::Set().Count(), 0);  // pile coins are not loose coins
}

// A huge tip or bill is one step, not one loop turn per unit: the pile saturates at the
// largest int and shows no more coins than it ever does.
TEST_F(ModelLootableBatchTest, AHugeAmountIsAddedInBulkAndSaturates) {
  struct Case {
    int first;
    int second;
    int amount;
    int coins;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  const Case cases[] = {
      {kMax, 0, kMax, 99},
      {50, kMax, kMax, 99},
      {kMax - 10, 20, kMax, 99},
      {2, 3, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // A new world per case, because the amount would otherwise carry over from the case before.
    testing::LootingWorld world;
    ModelLootableBatch& fresh = world.MakePile({0.0f, 0.0f, 0.0f});
    engine::GameObject& from = world.world->CreateObject("From");
    int changes = 0;
    auto counting = fresh.Amount.Subscribe([&](const int&) { ++changes; });
    fresh.Append(from.Tf(), c.first);
    fresh.Append(from.Tf(), c.second);
    EXPECT_EQ(fresh.Amount.Value(), c.amount);
    EXPECT_EQ(fresh.Label.Value(), std::to_string(c.amount));
    EXPECT_EQ(fresh.Count(), c.coins);
    // Two payments may cause at most maxAmount changes each. Adding unit by unit would need about
    // two billion.
    EXPECT_LE(changes, 2 * fresh.maxAmount);
  }
}

TEST_F(ModelLootableBatchTest, AnEnabledPileIsInTheSet) {
  EXPECT_TRUE(ModelLootableBatch::Set().Contains(engine::Handle<ModelLootableBatch>(&pile)));
  pile.Owner().SetActive(false);
  EXPECT_FALSE(ModelLootableBatch::Set().Contains(engine::Handle<ModelLootableBatch>(&pile)));
}

TEST_F(ModelLootableBatchTest, ADestroyedPileGivesItsCoinsBack) {
  pile.Append(payer.Tf(), 4);
  // The four coins must outlive their pile: after a second they are ready in the pool shared by
  // this prefab.
  w.world->Destroy(pile.Owner());
  w.Seconds(1.0);
  EXPECT_EQ(core::pooling::PrefabPool<ModelLootable>::Instance(w.money->prefab).ReadyCount(), 4u);
}

}  // namespace
}  // namespace modules::looting
