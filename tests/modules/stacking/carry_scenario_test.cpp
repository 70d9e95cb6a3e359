#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math/math_util.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/component_stackable_spawner.h"
#include "tests/modules/stacking/stacking_fixture.h"

namespace modules::stacking {
namespace {

using testing::StackingWorld;

// A carrier walks between a source pile and a counter pile on the real frame loop,
// taking from the one and giving to the other, while the source grows with its node.
// At every frame each item must be in exactly one place: one of the piles, the stack, or
// a flight towards the stack.
class CarryScenarioTest : public ::testing::Test {
 protected:
  static constexpr float kSpeed = 12.0f;

  // Where every live item is, by identity; an item found twice is reported.
  std::map<const ModelStackable*, int> Census() const {
    std::map<const ModelStackable*, int> places;
    const auto count = [&](const ModelStack::Items& items) {
      for (const auto& item : items) {
        ASSERT_TRUE(item.Alive());
        ++places[item.Get()];
      }
    };
    count(source->Content());
    count(counter->Content());
    count(stack->Stack());
    count(stack->Incoming());
    return places;
  }

  void Walk(const engine::Vec3& target) {
    const engine::Vec3 at = stack->Tf().Position();
    stack->Tf().SetPosition(engine::MoveTowards(at, target, kSpeed * StackingWorld::kFrame));
  }

  StackingWorld w;
  ModelStackableBatch* source = nullptr;
  ModelStackableBatch* counter = nullptr;
  ModelStack* stack = nullptr;
};

TEST_F(CarryScenarioTest, EveryItemIsAlwaysInExactlyOnePlace) {
  StackableDefinition& coffee = w.Define("coffee", 1.0f, 0.3f);
  progression::ProgressionNode node;
  node.SetGuid("coffee_machine");
  node.Load(w.prefs);

  const engine::Vec3 sourceAt{-6.0f, 0.0f, 0.0f};
  const engine::Vec3 counterAt{6.0f, 0.0f, 0.0f};
  source = &w.MakeBatch(&coffee, 0, sourceAt);
  source->denyConcurrentUse = true;
  counter = &w.MakeBatch(&coffee, 20, counterAt);
  w.Build("Spawner", sourceAt, [&](engine::GameObject& o) {
    auto& spawner = o.AddComponent<ComponentStackableSpawner>();
    spawner.batch = engine::Handle<ModelStackableBatch>(source);
    spawner.channelInitialAmount.node = engine::Handle<progression::ProgressionNode>(&node);
    spawner.channelInitialAmount.levels = {6, 11};
  });
  // Take beside the source, give beside the counter; the areas reach the piles' fronts.
  w.MakeInteractor(source->Owner(), "ChannelStackPop", {0.0f, 0.0f, 2.0f}, {2.0f, 3.0f, 2.0f});
  w.MakeInteractor(counter->Owner(), "ChannelStackPush", {0.0f, 0.0f, 2.0f}, {2.0f, 3.0f, 2.0f});
  stack = &w.MakeStack(4, {0.0f, 0.0f, 2.0f});

  const engine::Vec3 takeAt = sourceAt + engine::Vec3(0.0f, 0.0f, 2.0f);
  const engine::Vec3 giveAt = counterAt + engine::Vec3(0.0f, 0.0f, 2.0f);
  bool carrying = false;
  int trips = 0;
  int expected = 6;
  for (int frame = 0; frame < 900; ++frame) {
    if (frame == 300) {
      node.Level().SetValue(1);  // the machine is upgraded: five more coffees
      expected = 11;
    }
    if (!carrying && (stack->Full() || (source->Amount.Value() == 0 && stack->Count() > 0))) {
      carrying = true;
    } else if (carrying && stack->Empty()) {
      carrying = false;
      ++trips;
    }
    Walk(carrying ? giveAt : takeAt);
    w.world->Frame(StackingWorld::kFrame);

    const std::map<const ModelStackable*, int> places = Census();
    ASSERT_EQ(static_cast<int>(places.size()), expected) << "frame " << frame;
    for (const auto& [item, seen] : places) {
      ASSERT_EQ(seen, 1) << "frame " << frame << ": an item in two places";
      ASSERT_TRUE(item->Owner().ActiveInHierarchy()) << "frame " << frame;
    }
    ASSERT_LE(stack->TotalWeight(), static_cast<float>(stack->Capacity())) << "frame " << frame;
  }
  EXPECT_EQ(counter->Amount.Value(), 11) << "everything was carried over";
  EXPECT_EQ(source->Amount.Value(), 0);
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_GE(trips, 3);
  EXPECT_EQ(counter->IsPushing(), 0);
  EXPECT_EQ(counter->Label.Value(), "11/20");
}

}  // namespace
}  // namespace modules::stacking
