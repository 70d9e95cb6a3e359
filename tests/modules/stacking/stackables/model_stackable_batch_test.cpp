/*
 * Checks the pile that stations and stacks exchange items through: grid placement, the values
 * derived from amount and capacity, pushing and popping, the return to pools, and the components
 * that fill a pile. A push raises the amount at once while the item is still flying to its slot,
 * so the world is settled where a landed item matters. Stacks reach a pile through two channels,
 * emitted by hand here, that move at most one item per signal. The prewarm and spawner tests drive
 * a pile from outside, by the scene manager's signal and by a node's level.
 */
#include "modules/stacking/stackables/model_stackable_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/component_stackable_batch_prewarm.h"
#include "modules/stacking/component_stackable_spawner.h"
#include "tests/modules/stacking/stacking_fixture.h"

namespace modules::stacking {
namespace {

using testing::StackingWorld;

class ModelStackableBatchTest : public ::testing::Test {
 protected:
  StackingWorld w;
};

struct GridCase {
  Vector2Int table;
  engine::Vec3 spacing;
  int index;
  engine::Vec3 expected;
};

TEST(ModelStackableBatchGridTest, LaysItemsOutInColumnsRowsAndLayers) {
  const engine::Vec3 unit{1.0f, 1.0f, 1.0f};
  // The first table number counts places along z and fills first, the second counts along x, and
  // full layers go up in y. For {3, 1} and index 5 the layer is 5 / 3 = 1, so y is 0.5; the
  // remainder 2 is the last of three places along z, (2 - 1) * 3 = 3; the single place along x
  // stays at 0.
  const std::vector<GridCase> cases = {
      {{2, 2}, unit, 0, {-0.5f, 0.0f, -0.5f}},
      {{2, 2}, unit, 1, {-0.5f, 0.0f, 0.5f}},
      {{2, 2}, unit, 2, {0.5f, 0.0f, -0.5f}},
      {{2, 2}, unit, 3, {0.5f, 0.0f, 0.5f}},
      {{2, 2}, unit, 4, {-0.5f, 1.0f, -0.5f}},
      {{3, 1}, {2.0f, 0.5f, 3.0f}, 5, {0.0f, 0.5f, 3.0f}},
      {{1, 1}, unit, 7, {0.0f, 7.0f, 0.0f}},
      {{0, 2}, unit, 3, {0.0f, 0.0f, 0.0f}},  // no columns: everything at the origin
      {{2, 0}, unit, 3, {0.0f, 0.0f, 0.0f}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.table.x << "x" << c.table.y << " #" << c.index);
    const engine::Vec3 got = ModelStackableBatch::GridPos(c.index, c.table, c.spacing);
    EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-6f);
  }
}

TEST_F(ModelStackableBatchTest, LabelAndFlagsFollowAmountAndCapacity) {
  StackableDefinition& bun = w.Define("bun", 2.0f);
  ModelStackableBatch& pile = w.MakeBatch(&bun, 0);
  int bounces = 0;
  engine::Subscription onBounce = pile.Bounce.Subscribe([&] { ++bounces; });
  EXPECT_EQ(pile.Label.Value(), "0/0");
  // Full means that amount and capacity are equal, and here both are 0. That is why an empty pile
  // can be full and empty at once.
  EXPECT_TRUE(pile.IsFull.Value()) << "an empty pile without capacity is full";
  EXPECT_TRUE(pile.IsEmpty.Value());
  EXPECT_EQ(pile.FillPercent(), 0.0f) << "no capacity, no fill";

  pile.Capacity.SetValue(4);
  pile.Spawn(pile.AnchorTf());
  pile.Spawn(pile.AnchorTf());
  EXPECT_EQ(pile.Label.Value(), "2/4");
  EXPECT_FALSE(pile.IsFull.Value());
  EXPECT_FALSE(pile.IsEmpty.Value());
  EXPECT_EQ(pile.FreeSlots(), 2);
  EXPECT_FLOAT_EQ(pile.FillPercent(), 0.5f);
  EXPECT_FLOAT_EQ(pile.TotalWeight(), 4.0f);
  // Three changes followed the subscription, the capacity and two spawns, and each gave one
  // bounce.
  EXPECT_EQ(bounces, 3);

  pile.Capacity.SetValue(1);
  // With 2 items on a capacity of 1 the two are no longer equal, so IsFull alone would suggest
  // room. FreeSlots shows the surplus as -1.
  EXPECT_FALSE(pile.IsFull.Value()) << "more than a lowered capacity is not full";
  EXPECT_EQ(pile.FreeSlots(), -1);
}

TEST_F(ModelStackableBatchTest, PushCountsAtOnceAndLandsOnItsSlot) {
  StackableDefinition& bun = w.Define("bun", 1.0f);
  ModelStackableBatch& pile = w.MakeBatch(&bun, 8, {3.0f, 0.0f, 0.0f});
  // The turned pile shows whether the slots follow the anchor's rotation; without a turn, a
  // missing rotation would go unnoticed.
  pile.Owner().Tf().SetRotation(engine::QuatFromEuler({0.0f, 90.0f, 0.0f}));
  ModelStackable& first = w.Item(bun, {-5.0f, 0.0f, 0.0f});
  ModelStackable& second = w.Item(bun, {-5.0f, 0.0f, 0.0f});
  pile.Push(first, false);
  pile.Push(second, false);
  // Both items count while still in the air, so their places are taken before they arrive.
  EXPECT_EQ(pile.Amount.Value(), 2);
  EXPECT_EQ(pile.IsPushing(), 2);
  w.Frames(10);
  EXPECT_EQ(pile.IsPushing(), 2);
  w.Frames(15);
  EXPECT_EQ(pile.IsPushing(), 0);
  // The second push has index 1. Its grid offset is local to the pile and has to be turned with
  // the anchor before it is added to the position.
  const engine::Vec3 slot1 =
      engine::Vec3(3.0f, 0.0f, 0.0f) + pile.AnchorTf().Rotation() * pile.GridPos(1);
  EXPECT_NEAR(glm::length(second.Tf().Position() - slot1), 0.0f, 1e-4f);
  // The landed item may stand up to 5 degrees to one side of the pile's yaw and 4 to the other;
  // the extra 0.01 absorbs rounding. DeltaAngle gives the signed difference across the wrap at 360
  // degrees.
  const float yaw = engine::DeltaAngle(90.0f, second.Tf().EulerAngles().y);
  EXPECT_GE(yaw, -5.01f);
  EXPECT_LE(yaw, 4.01f);
}

TEST_F(ModelStackableBatchTest, PopTakesTheTopAndWaitsForFlightsWhenAsked) {
  for (const bool deny : {false, true}) {
    SCOPED_TRACE(deny);
    StackableDefinition& bun = w.Define("bun", 1.0f);
    ModelStackableBatch& pile = w.MakeBatch(&bun, 8);
    pile.denyConcurrentUse = deny;
    EXPECT_EQ(pile.Pop(), nullptr) << "empty";
    ModelStackable& lower = w.Item(bun);
    ModelStackable& upper = w.Item(bun);
    pile.Push(lower, false);
    // The lower item has landed before the upper one is sent, so exactly one flight is open when
    // Pop is tried.
    w.Settle();
    pile.Push(upper, false);
    w.Frames(5);
    ModelStackable* during = pile.Pop();
    if (deny) {
      EXPECT_EQ(during, nullptr) << "an item is still flying in";
      w.Settle();
      EXPECT_EQ(pile.Pop(), &upper);
    } else {
      // Without the flag even an item in mid-flight can be taken, and it is the top one because it
      // was pushed last.
      EXPECT_EQ(during, &upper);
    }
    EXPECT_EQ(pile.Amount.Value(), 1);
    EXPECT_EQ(pile.Pop(), &lower);
    EXPECT_EQ(pile.Amount.Value(), 0);
    // Ends any movement still open before the next pass, which uses the same world.
    w.Settle();
  }
}

TEST_F(ModelStackableBatchTest, ClearGivesEveryItemBackToItsOwnPool) {
  StackableDefinition& soup = w.Define("soup", 1.0f);
  StackableDefinition& salad = w.Define("salad", 1.0f);
  ModelStackableBatch& table = w.MakeBatch(&soup, 10);
  table.Spawn(table.AnchorTf());
  table.Spawn(table.AnchorTf());
  // The two soups stay on the table under the new definition. Clear therefore has to find the pool
  // from the item, not from the table's current definition.
  table.definition = engine::Handle<StackableDefinition>(&salad);  // the table serves a new dish
  table.Spawn(table.AnchorTf());
  w.Settle();
  table.Clear();
  EXPECT_EQ(table.Amount.Value(), 0);
  EXPECT_EQ(w.PoolReady(soup), 2u);
  EXPECT_EQ(w.PoolReady(salad), 1u);

  // Takes the one salad from its pool; the soup spawned below takes one of the two there and
  // leaves 1. Destroying the table returns both, which gives 2 and 1 again.
  table.Spawn(table.AnchorTf());
  table.definition = engine::Handle<StackableDefinition>(&soup);
  table.Spawn(table.AnchorTf());
  w.world->DestroyImmediate(table.Owner());
  EXPECT_EQ(w.PoolReady(soup), 2u) << "one soup was reused, one given back";
  EXPECT_EQ(w.PoolReady(salad), 1u);
}

TEST_F(ModelStackableBatchTest, StackTakesAndGivesOneItemPerSignal) {
  StackableDefinition& bun = w.Define("bun", 1.0f);
  StackableDefinition& cup = w.Define("cup", 1.0f);
  ModelStackableBatch& pile = w.MakeBatch(&bun, 3, {20.0f, 0.0f, 0.0f});
  ModelStack& stack = w.MakeStack(2, {-20.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i) pile.Spawn(pile.AnchorTf());
  w.Settle();

  ModelStack* payload = &stack;
  pile.ChannelStackPop.Emit(payload);
  pile.ChannelStackPop.Emit(payload);
  // Two buns are already on their way and use up the capacity of 2, so this signal moves nothing
  // and one bun stays in the pile.
  pile.ChannelStackPop.Emit(payload);
  EXPECT_EQ(pile.Amount.Value(), 1) << "the stack refuses its third";
  EXPECT_EQ(static_cast<int>(stack.Incoming().size()), 2);
  w.Settle();

  // Append succeeds although the two buns already fill the capacity: the weight limit is applied
  // by CanAccept, and a direct Append does not ask it.
  ASSERT_TRUE(stack.Append(w.Item(cup)));
  w.Settle();
  ASSERT_EQ(stack.Count(), 3);
  pile.ChannelStackPush.Emit(payload);
  EXPECT_EQ(pile.Amount.Value(), 2);
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Stack()[0]->Definition().Get(), &bun) << "the lowest bun left";
  pile.ChannelStackPush.Emit(payload);
  // The signal before this one took the last bun and brought the pile to 3 of 3. This one finds no
  // room, and the stack holds just the cup.
  pile.ChannelStackPush.Emit(payload);
  EXPECT_EQ(pile.Amount.Value(), 3) << "full: nothing more";
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Peek()->Definition().Get(), &cup) << "a cup is not for this pile";

  // The pile is for cups, so the kind matches and the missing capacity is the reason for the
  // refusal.
  ModelStackableBatch& closed = w.MakeBatch(&cup, 0);
  closed.ChannelStackPush.Emit(payload);
  EXPECT_EQ(stack.Count(), 1) << "a pile without capacity takes nothing";
  EXPECT_EQ(closed.Amount.Value(), 0);
}

// The scene manager's prewarm signal, without loading anything.
class PrewarmTest : public ModelStackableBatchTest {
 protected:
  PrewarmTest() {
    // Never activated: it only has to be registered, not to load levels.
    engine::GameObject& services = w.world->CreateObject("Services");
    // Has to come before AddComponent, so that the manager is never added to an active object.
    services.SetActive(false);
    manager = &services.AddComponent<level_management::manager::ServiceSceneManager>();
    // Registers the manager by hand, so that the prewarm components can find it and listen to its
    // signal.
    level_management::manager::ServiceSceneManager::Container().Attach(
        engine::Handle<level_management::manager::ServiceSceneManager>(manager));
  }

  ComponentStackableBatchPrewarm& Prewarm(ModelStackableBatch& pile, float percent) {
    ComponentStackableBatchPrewarm* prewarm = nullptr;
    w.Build("Prewarm", engine::kVec3Zero, [&](engine::GameObject& o) {
      prewarm = &o.AddComponent<ComponentStackableBatchPrewarm>();
      prewarm->batch = engine::Handle<ModelStackableBatch>(&pile);
      prewarm->percent = percent;
    });
    return *prewarm;
  }

  level_management::manager::ServiceSceneManager* manager = nullptr;
};

TEST_F(PrewarmTest, FillsARandomShareBelowCapacity) {
  StackableDefinition& bun = w.Define("bun", 1.0f);
  std::vector<int> seen;
  // Half of 10 gives a lower bound of 5, and the capacity itself is excluded, so 5 to 9 can come
  // up. Forty draws make it very likely that both ends appear, and the fixed seeds make every run
  // give the same result.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    w.world->State().SeedRandoms(seed);
    ModelStackableBatch& pile = w.MakeBatch(&bun, 10);
    ModelStackableBatch& closed = w.MakeBatch(&bun, 0);
    ComponentStackableBatchPrewarm& a = Prewarm(pile, 0.5f);
    ComponentStackableBatchPrewarm& b = Prewarm(closed, 0.5f);
    manager->Prewarm.Emit();
    seen.push_back(pile.Amount.Value());
    EXPECT_EQ(closed.Amount.Value(), 0);
    // Switched off so that the signal of the next pass does not reach the piles of this one.
    a.SetEnabled(false);
    b.SetEnabled(false);
  }
  for (int amount : seen) {
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 9);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 5), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 9), seen.end());
}

TEST_F(PrewarmTest, ListensOnlyWhileEnabledAndStopsWhenNothingCanBeMade) {
  StackableDefinition& bun = w.Define("bun", 1.0f);
  ModelStackableBatch& pile = w.MakeBatch(&bun, 4);
  ComponentStackableBatchPrewarm& prewarm = Prewarm(pile, 1.0f);
  prewarm.SetEnabled(false);
  manager->Prewarm.Emit();
  EXPECT_EQ(pile.Amount.Value(), 0);
  prewarm.SetEnabled(true);
  manager->Prewarm.Emit();
  // The range from 4 up to but not including 4 is empty, so the pile is simply filled to its
  // capacity.
  EXPECT_EQ(pile.Amount.Value(), 4) << "percent 1: the lower bound is the capacity";

  StackableDefinition broken;  // no template: nothing can be made
  ModelStackableBatch& empty = w.MakeBatch(&broken, 6);
  engine::LogCapture log;
  Prewarm(empty, 0.5f);
  // Filling has to give up when a spawn yields nothing; a loop that waited for the amount to rise
  // would never end here.
  manager->Prewarm.Emit();
  EXPECT_EQ(empty.Amount.Value(), 0);
  EXPECT_GE(log.AtLevel(engine::LogLevel::kError).size(), 1u);
}

TEST_F(ModelStackableBatchTest, SpawnerTopsUpByTheIncreaseOfItsTable) {
  StackableDefinition& plate = w.Define("plate", 1.0f);
  progression::ProgressionNode node;
  node.SetGuid("plates");
  node.Load(w.prefs);
  ASSERT_EQ(node.Level().Value(), 0);
  ModelStackableBatch& pile = w.MakeBatch(&plate, 0);
  ComponentStackableSpawner* spawner = nullptr;
  w.Build("Spawner", engine::kVec3Zero, [&](engine::GameObject& o) {
    spawner = &o.AddComponent<ComponentStackableSpawner>();
    spawner->batch = engine::Handle<ModelStackableBatch>(&pile);
    spawner->channelInitialAmount.node = engine::Handle<progression::ProgressionNode>(&node);
    // Level 0 gives 3 plates and level 1 gives 5.
    spawner->channelInitialAmount.levels = {3, 5};
  });
  EXPECT_EQ(pile.Capacity.Value(), 3);
  EXPECT_EQ(pile.Amount.Value(), 3);
  w.Settle();
  // Empties the pile, so that the next level shows whether the spawner refills it or just adds the
  // difference.
  for (int i = 0; i < 3; ++i) pile.Pop()->Remove();

  node.Level().SetValue(1);
  EXPECT_EQ(pile.Capacity.Value(), 5);
  // The table rises from 3 to 5, so 2 plates are added to the empty pile.
  EXPECT_EQ(pile.Amount.Value(), 2) << "the taken three are not replaced";
  // Counts what was made over time, 3 + 2, regardless of what is still in the pile.
  EXPECT_EQ(spawner->Spawned(), 5);
  node.Level().SetValue(7);  // past the table: its last row
  // The last row is 5 again, so the increase is 0 and nothing is added.
  EXPECT_EQ(pile.Amount.Value(), 2);
  w.world->DestroyImmediate(spawner->Owner());
  // A spawner that still listened would set the capacity back to 3 here.
  node.Level().SetValue(0);
  EXPECT_EQ(pile.Capacity.Value(), 5) << "a destroyed spawner no longer listens";
}

}  // namespace
}  // namespace modules::stacking
