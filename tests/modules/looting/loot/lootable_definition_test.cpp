/*
 * Follows coins through the three ways a lootable puts them into the world: a burst between two
 * transforms, a drop that can be collected later, and a single flight to a target. Coins come from
 * the pool of the money prefab and go back to it, so the tests compare the pool's ready count with
 * the coins still active. None of these flights touches the balance.
 */
#include "modules/looting/loot/lootable_definition.h"

#include <gtest/gtest.h>

#include "core/pooling/prefab_pool.h"
#include "modules/looting/loot/loot_entry.h"
#include "modules/looting/loot/model_lootable.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

class LootableDefinitionTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  engine::GameObject& from = w.world->CreateObject("From");
  engine::GameObject& to = w.world->CreateObject("To");

  core::pooling::PrefabPool<ModelLootable>& Pool() {
    return core::pooling::PrefabPool<ModelLootable>::Instance(w.money->prefab);
  }
  // Coins made by the pool that are out in the world now.
  int ActiveCoins() {
    // Without a holder there are no coins to count, so null means zero.
    engine::GameObject* holder = Pool().Holder();
    if (holder == nullptr) return 0;
    int active = 0;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      if (holder->Child(i).ActiveSelf()) ++active;
    }
    return active;
  }
};

TEST_F(LootableDefinitionTest, IconTagNamesTheGlyph) {
  EXPECT_EQ(w.money->TMProIcon(), "<sprite name=cash>");
}

TEST_F(LootableDefinitionTest, ABurstFliesAtMostFiftyCoinsAndGivesThemBack) {
  w.money->Animate(0, from.Tf(), to.Tf());
  EXPECT_EQ(ActiveCoins(), 0);
  // 200 units show just 50 coins. The animation is for the eye only, as the unchanged balance
  // below confirms.
  LootEntry(engine::Handle<LootableDefinition>(w.money.get()), 200).Animate(from.Tf(), to.Tf());
  EXPECT_EQ(ActiveCoins(), 50);
  EXPECT_EQ(w.Balance(), 0);
  w.Seconds(1.0);  // two legs of at most 0.4 s each
  EXPECT_EQ(ActiveCoins(), 0);
  EXPECT_EQ(Pool().ReadyCount(), 50u);
}

TEST_F(LootableDefinitionTest, ADroppedCoinBecomesCollectableWhenItLands) {
  to.Tf().SetPosition({1.0f, 0.0f, 0.0f});
  w.money->Spawn(*w.world, from.Tf().Position(), to.Tf().Position());
  EXPECT_EQ(ModelLootable::Set().Count(), 0);
  // At 0.2 s the coin is still in the air and not in the set; by 0.4 s it has landed and can be
  // collected.
  w.Seconds(0.2);
  EXPECT_EQ(ModelLootable::Set().Count(), 0);
  w.Seconds(0.2);
  ASSERT_EQ(ModelLootable::Set().Count(), 1);
  const ModelLootable* coin = ModelLootable::Set().List()[0].Get();
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->Tf().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(coin->Tf().Position().y, 0.0f, 1e-4f);
}

TEST_F(LootableDefinitionTest, RemovingADestroyedCoinDoesNothing) {
  ModelLootable* coin = w.money->SpawnInactive(*w.world);
  ASSERT_NE(coin, nullptr);
  const engine::Handle<ModelLootable> handle(coin);
  w.world->DestroyImmediate(coin->Owner());
  // Goes through the handle, because the raw pointer dangles after the destruction. Nothing may be
  // pooled afterwards.
  w.money->Remove(handle.Get(), to.Tf(), true);
  w.Frames(60);
  EXPECT_EQ(ModelLootable::Set().Count(), 0);
  EXPECT_EQ(Pool().ReadyCount(), 0u);
}

TEST_F(LootableDefinitionTest, AFlightHomesOnItsTargetAndSurvivesItsDeath) {
  ModelLootable* coin = w.money->SpawnInactive(*w.world);
  ASSERT_NE(coin, nullptr);
  to.Tf().SetPosition({10.0f, 0.0f, 0.0f});
  w.money->Animate(*coin, from.Tf(), to.Tf(), false);
  w.Frames(3);
  // The target dies in mid-flight, yet the coin still arrives at x = 10, the target's last
  // position. It can be read afterwards because the pool deactivates coins without destroying
  // them.
  w.world->Destroy(to);
  w.Seconds(1.0);
  EXPECT_FALSE(coin->Owner().ActiveSelf());
  EXPECT_NEAR(coin->Tf().Position().x, 10.0f, 1e-3f);
  EXPECT_EQ(Pool().ReadyCount(), 1u);
}

}  // namespace
}  // namespace modules::looting
