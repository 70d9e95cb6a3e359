/*
 * Checks a converter that loads a full set of inputs from its piles, advances while it is worked
 * and puts one result on the output pile. Loading and working are separate: inputs go in with
 * nobody present, while progress needs a cook in the area or a hired operator. The fixture holds
 * the three piles and the upgrade node that the press is wired to. Tests move a cook in and out,
 * let time pass and then match live items against piles and pools, so that a lost or duplicated
 * item shows up.
 */
#include "modules/stacking/model_stackable_converter.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ModelCook;
using testing::ProductionWorld;

constexpr engine::Vec3 kAt{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kAway{10.0f, 0.0f, 0.0f};

// A latte press: 2 milk and 1 cup per latte, one second each at the first level.
class StackableConverterTest : public ::testing::Test {
 protected:
  // Each input is a pile, the amount taken per conversion and the base capacity. Each level is the
  // conversion time and the capacity multiplier, so level 1 gives 0.5 s and room for 8 milk and 4
  // cups. A null hired node means there is no operator.
  ModelStackableConverter& MakePress(progression::ProgressionNode* hired,
                                     const engine::Vec3& position = kAt) {
    return w.MakeConverter(position,
                           {{engine::Handle<ModelStackableBatch>(&milkPile), 2, 4},
                            {engine::Handle<ModelStackableBatch>(&cupPile), 1, 2}},
                           latte, upgrade, {{1.0f, 1.0f}, {0.5f, 2.0f}}, hired);
  }
  // Puts items straight onto a pile without a carrier. The tests stay within the level 0
  // capacities of 4 milk and 2 cups.
  void Give(StackableDefinition& kind, ModelStackableBatch& pile, int count) {
    for (int i = 0; i < count; ++i) pile.Push(w.Item(kind, {0.0f, 0.0f, -3.0f}), false);
  }
  // Every item of `kind` is on one of the piles or back in its pool.
  void ExpectAccountedFor(const StackableDefinition& kind) {
    // Settling first lets items on their way reach a pile or the pool; until then they might be
    // counted in neither.
    w.Settle();
    // Stacks are not counted, so this check fits only tests in which no carrier holds items of the
    // kind.
    std::size_t held = w.PoolReady(kind);
    for (const ModelStackableBatch* pile : {&milkPile, &cupPile, &latte}) {
      if (pile->definition.Get() == &kind) held += static_cast<std::size_t>(pile->Amount.Value());
    }
    EXPECT_EQ(w.LiveItems(kind), held) << kind.Name();
  }

  // Must stay the first member: the initialisers below call it, and members are initialised in the
  // order they are declared.
  ProductionWorld w;
  StackableDefinition& milk = w.Define("milk", 1.0f);
  StackableDefinition& cup = w.Define("cup", 1.0f);
  StackableDefinition& coffee = w.Define("latte", 1.0f);
  progression::ProgressionNode& upgrade = w.Node("press_speed", 0);
  ModelStackableBatch& milkPile = w.MakeBatch(&milk, 0, {-2.0f, 0.0f, 0.0f});
  ModelStackableBatch& cupPile = w.MakeBatch(&cup, 0, {-2.0f, 0.0f, 2.0f});
  // Here latte is the output pile, while coffee is the item kind whose name is "latte".
  ModelStackableBatch& latte = w.MakeBatch(&coffee, 10, {2.0f, 0.0f, 0.0f});
};

TEST_F(StackableConverterTest, LoadsOnlyWhenEveryInputHoldsEnoughAndTakesExactlyThat) {
  ModelStackableConverter& press = MakePress(nullptr);
  EXPECT_EQ(milkPile.Capacity.Value(), 4);
  EXPECT_EQ(cupPile.Capacity.Value(), 2);

  Give(milk, milkPile, 1);
  Give(cup, cupPile, 2);
  w.Settle();
  EXPECT_FALSE(press.IsLoaded.Value()) << "one milk short";
  EXPECT_EQ(milkPile.Amount.Value(), 1);
  EXPECT_EQ(cupPile.Amount.Value(), 2);

  // This makes 3 milk and 2 cups. The press takes 2 and 1 on the next frame, which leaves one of
  // each.
  Give(milk, milkPile, 2);
  w.Frames(1);
  EXPECT_TRUE(press.IsLoaded.Value());
  EXPECT_EQ(milkPile.Amount.Value(), 1);
  EXPECT_EQ(cupPile.Amount.Value(), 1);
  w.Settle();
  EXPECT_EQ(w.PoolReady(milk), 2u) << "the taken inputs vanish into the press";
  EXPECT_EQ(w.PoolReady(cup), 1u);
  EXPECT_EQ(press.Progress.Value(), 0.0f) << "nobody works it";
  ExpectAccountedFor(milk);
  ExpectAccountedFor(cup);
}

TEST_F(StackableConverterTest, WithoutAnOperatorItAdvancesOnlyWhileSomeoneStandsAtIt) {
  ModelStackableConverter& press = MakePress(nullptr);
  ModelCook& cook = w.MakeCook(kAway);
  Give(milk, milkPile, 2);
  Give(cup, cupPile, 1);
  // Twice the conversion time passes, so zero progress shows that a loaded press does not run by
  // itself.
  w.Seconds(2.0f);
  EXPECT_TRUE(press.IsLoaded.Value());
  EXPECT_EQ(press.Progress.Value(), 0.0f);
  EXPECT_EQ(latte.Amount.Value(), 0);

  cook.Tf().SetPosition(kAt);
  w.Seconds(0.5f);
  EXPECT_TRUE(press.IsWork.Value());
  EXPECT_TRUE(cook.IsCooking.Value());
  EXPECT_NEAR(press.Progress.Value(), 0.5f, 0.05f);

  // Leaving clears the progress but not the load: the inputs already taken stay in the press for
  // the next attempt.
  cook.Tf().SetPosition(kAway);
  w.Frames(1);
  EXPECT_FALSE(press.IsWork.Value());
  EXPECT_FALSE(cook.IsCooking.Value());
  EXPECT_EQ(press.Progress.Value(), 0.0f) << "an unfinished conversion starts over";
  EXPECT_TRUE(press.IsLoaded.Value());

  cook.Tf().SetPosition(kAt);
  // Had the earlier 0.5 s been kept, 0.9 s more would have finished the latte. Starting from zero,
  // it needs the further 0.15 s.
  w.Seconds(0.9f);
  EXPECT_EQ(latte.Amount.Value(), 0);
  w.Seconds(0.15f);
  EXPECT_EQ(latte.Amount.Value(), 1);
  EXPECT_FALSE(press.IsLoaded.Value());
  ExpectAccountedFor(milk);
  ExpectAccountedFor(cup);
  ExpectAccountedFor(coffee);
}

TEST_F(StackableConverterTest, StandingAtItWithoutInputsDoesNotAdvance) {
  ModelStackableConverter& press = MakePress(nullptr);
  w.MakeCook(kAt);
  Give(milk, milkPile, 1);
  w.Seconds(2.0f);
  // IsWork says only that someone is at the press; progress also needs a loaded set.
  EXPECT_TRUE(press.IsWork.Value());
  EXPECT_FALSE(press.IsLoaded.Value());
  EXPECT_EQ(press.Progress.Value(), 0.0f);
  EXPECT_EQ(latte.Amount.Value(), 0);
  EXPECT_EQ(milkPile.Amount.Value(), 1);
}

TEST_F(StackableConverterTest, AHiredOperatorWorksAloneAndSomeoneAtItDoublesTheSpeed) {
  progression::ProgressionNode& hired = w.Node("press_operator", 1);
  ModelStackableConverter& press = MakePress(&hired);
  // Exactly two sets, so the press runs dry after the second latte.
  Give(milk, milkPile, 4);
  Give(cup, cupPile, 2);
  w.Seconds(0.5f);
  EXPECT_TRUE(press.IsWork.Value());
  EXPECT_NEAR(press.Progress.Value(), 0.5f, 0.05f);
  w.Seconds(0.55f);
  EXPECT_EQ(latte.Amount.Value(), 1);
  EXPECT_TRUE(press.IsLoaded.Value()) << "the second set went in at once";

  // Someone at the press: the second latte comes after half the time.
  ModelCook& cook = w.MakeCook(kAt);
  // About 0.05 s of the second conversion is already done. At double speed 0.3 s brings it to
  // about 0.65, and the next 0.3 s carries it past 1.
  w.Seconds(0.3f);
  EXPECT_EQ(latte.Amount.Value(), 1);
  w.Seconds(0.3f);
  EXPECT_EQ(latte.Amount.Value(), 2);
  EXPECT_TRUE(cook.IsCooking.Value());

  // Out of inputs, the operator stops.
  w.Seconds(2.0f);
  EXPECT_EQ(latte.Amount.Value(), 2);
  EXPECT_FALSE(press.IsLoaded.Value());
  EXPECT_EQ(milkPile.Amount.Value(), 0);
  EXPECT_EQ(cupPile.Amount.Value(), 0);
  ExpectAccountedFor(milk);
  ExpectAccountedFor(cup);
  ExpectAccountedFor(coffee);
}

TEST_F(StackableConverterTest, AnUpgradeScalesTheInputCapacitiesAndTheConversionTime) {
  progression::ProgressionNode& hired = w.Node("press_operator", 1);
  ModelStackableConverter& press = MakePress(&hired);
  upgrade.SetLevel(1, false);
  EXPECT_EQ(milkPile.Capacity.Value(), 8);
  EXPECT_EQ(cupPile.Capacity.Value(), 4);

  Give(milk, milkPile, 2);
  Give(cup, cupPile, 1);
  // The upgraded time is 0.5 s, so 0.45 s is just short of it and 0.55 s just past it.
  w.Seconds(0.45f);
  EXPECT_EQ(latte.Amount.Value(), 0);
  w.Seconds(0.1f);
  EXPECT_EQ(latte.Amount.Value(), 1);
  EXPECT_FALSE(press.IsLoaded.Value());
}

TEST_F(StackableConverterTest, AnUnbuiltConverterTakesInInputsButIgnoresItsArea) {
  progression::ProgressionNode& building = w.Node("press", 0);
  ModelStackableConverter& press = MakePress(nullptr);
  // The node is attached after the press is built, and its level 0 still makes the press ignore
  // the cook standing there.
  press.node = engine::Handle<progression::ProgressionNode>(&building);
  ModelCook& cook = w.MakeCook(kAt);
  Give(milk, milkPile, 2);
  Give(cup, cupPile, 1);
  w.Seconds(2.0f);
  EXPECT_TRUE(press.IsLoaded.Value());
  EXPECT_FALSE(press.IsWork.Value());
  EXPECT_FALSE(cook.IsCooking.Value());
  EXPECT_EQ(latte.Amount.Value(), 0);
}

// A carrier brings milk and cups, drops them onto the input piles, stands at the press
// and takes the lattes off the output pile. At every frame each item is in one place at
// most; at the end every item is in a pile, the stack or its pool.
TEST_F(StackableConverterTest, EveryInputEndsAsALatteOrStaysInSomeHolder) {
  ModelStackableConverter& press = MakePress(nullptr, {0.0f, 0.0f, 1.5f});
  // The three areas meet at z 1.5, where the carrier stands: the cup pile lies at z 2 and so needs
  // an offset of -0.5, while the other two lie at z 0.
  w.MakeInteractor(milkPile.Owner(), "ChannelStackPush", {0.0f, 0.0f, 1.5f},
                   engine::Vec3(5.0f, 2.0f, 1.0f));
  w.MakeInteractor(cupPile.Owner(), "ChannelStackPush", {0.0f, 0.0f, -0.5f},
                   engine::Vec3(5.0f, 2.0f, 1.0f));
  w.MakeInteractor(latte.Owner(), "ChannelStackPop", {0.0f, 0.0f, 1.5f},
                   engine::Vec3(5.0f, 2.0f, 1.0f));
  ModelStack& stack = w.MakeStack(20, {0.0f, 0.0f, 1.5f});
  // The cook is attached to the stack's object, so one carrier both delivers the inputs and works
  // the press.
  ModelCook& cook = w.MakeCook(engine::kVec3Zero, &stack.Owner());
  // The carrier brings more than the piles can hold at once, 4 milk and 2 cups, so the rest can go
  // down only after the press has loaded a set.
  for (int i = 0; i < 5; ++i) stack.Append(w.Item(milk));
  for (int i = 0; i < 3; ++i) stack.Append(w.Item(cup));

  for (int frame = 0; frame < 60 * 8; ++frame) {
    w.Frames(1);
    // Starts empty each frame, as items may rightly change holder between frames.
    std::set<const ModelStackable*> seen;
    const auto place = [&](const std::vector<engine::Handle<ModelStackable>>& items) {
      for (const auto& item : items) {
        // A failed ASSERT returns from this lambda only, so the other holders and later frames are
        // still checked.
        ASSERT_TRUE(item.Alive());
        EXPECT_TRUE(seen.insert(item.Get()).second) << "an item in two places";
      }
    };
    place(milkPile.Content());
    place(cupPile.Content());
    place(latte.Content());
    place(stack.Stack());
    // Items still on their way to the stack count as held too, which catches one that its pile has
    // not let go of.
    place(stack.Incoming());
  }
  EXPECT_TRUE(cook.IsCooking.Value());
  EXPECT_TRUE(press.IsWork.Value());
  w.Settle();
  // 5 milk and 3 cups make two lattes; the third set is one milk short.
  const engine::Handle<StackableDefinition> lattes[] = {
      engine::Handle<StackableDefinition>(&coffee)};
  EXPECT_EQ(stack.CountAny(lattes), 2);
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(latte.Amount.Value(), 0);
  EXPECT_EQ(milkPile.Amount.Value(), 1);
  EXPECT_EQ(cupPile.Amount.Value(), 1);
  EXPECT_FALSE(press.IsLoaded.Value());
  // Live items include those in the pool. Two lattes used 4 of the 5 milk, so 4 are pooled and the
  // one on the pile makes up the difference.
  EXPECT_EQ(w.LiveItems(milk), w.PoolReady(milk) + 1u);
  EXPECT_EQ(w.LiveItems(cup), w.PoolReady(cup) + 1u);
  EXPECT_EQ(w.PoolReady(milk), 4u);
  EXPECT_EQ(w.PoolReady(cup), 2u);
  EXPECT_EQ(w.LiveItems(coffee), 2u + w.PoolReady(coffee));
}

}  // namespace
}  // namespace modules::stacking
