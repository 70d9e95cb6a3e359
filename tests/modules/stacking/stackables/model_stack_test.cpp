/*
 * Exercises the stack an actor carries: what it accepts by weight, kind and slots, how items fly
 * in, land and are taken out, and how areas feed, hide or empty it. An appended item is first
 * incoming, adding to the weight but not to the count, and joins the tower when its flight ends.
 * Tests therefore run frames or settle the world before they look at landed items. Exchange
 * through areas happens while frames run, at a cooldown measured in real time. Table-driven tests
 * build a world for each case, so that nothing carries over.
 */
#include "modules/stacking/stackables/model_stack.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "modules/boosters/definitions/booster_definition.h"
#include "modules/stacking/area_hide_stack.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "tests/modules/stacking/stacking_fixture.h"

namespace modules::stacking {
namespace {

using testing::StackingWorld;

class ModelStackTest : public ::testing::Test {
 protected:
  StackingWorld w;
};

struct AcceptCase {
  const char* name;
  int capacity;
  std::vector<float> landed;  // weights already on the stack
  std::vector<float> flying;  // weights still in the air
  float candidate;
  bool onlyOtherKind;  // `Allowed` names another kind
  bool expected;
};

TEST(ModelStackAcceptTest, CanAcceptWeighsLandedAndFlyingItems) {
  // The new weight is added to what is landed and flying: 4 + 5 + 1 = 10 fits a capacity of 10, 4
  // + 5.5 + 1 = 10.5 does not. The limit is waived while the load is below one unit, so a stack of
  // capacity 1 holding 0.5 still takes a weight of 5, but one holding 3 refuses a weight of 1.
  const std::vector<AcceptCase> cases = {
      {"empty stack takes a heavy item", 1, {}, {}, 3.0f, false, true},
      {"once it holds it, nothing more", 1, {3.0f}, {}, 1.0f, false, false},
      {"below one unit anything goes", 1, {0.5f}, {}, 5.0f, false, true},
      {"fills exactly to capacity", 10, {4.0f, 5.0f}, {}, 1.0f, false, true},
      {"one past capacity", 10, {4.0f, 5.5f}, {}, 1.0f, false, false},
      {"flights count before they land", 3, {}, {1.0f, 1.5f}, 1.0f, false, false},
      {"another kind than allowed", 10, {}, {}, 1.0f, true, false},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.name);
    StackingWorld local;
    ModelStack& stack = local.MakeStack(c.capacity);
    for (float weight : c.landed) {
      ASSERT_TRUE(stack.Append(local.Item(local.Define("landed", weight))));
    }
    // Lands the first group. The second group is appended after this and not settled, so it is
    // still in the air when CanAccept is asked.
    local.Settle();
    for (float weight : c.flying) {
      ASSERT_TRUE(stack.Append(local.Item(local.Define("flying", weight))));
    }
    StackableDefinition& candidate = local.Define("candidate", c.candidate);
    // The candidate would fit by weight, 1 of 10, so the refusal can come from the kind alone.
    if (c.onlyOtherKind) stack.Allowed = engine::Handle<StackableDefinition>(&local.Define("x", 1));
    EXPECT_EQ(stack.CanAccept(&candidate), c.expected);
  }
}

TEST_F(ModelStackTest, AllowedKindIsAccepted) {
  ModelStack& stack = w.MakeStack(10);
  StackableDefinition& plate = w.Define("plate", 1.0f);
  stack.Allowed = engine::Handle<StackableDefinition>(&plate);
  EXPECT_TRUE(stack.CanAccept(&plate));
  // The cup weighs the same as the plate; what differs is the definition.
  EXPECT_FALSE(stack.CanAccept(&w.Define("cup", 1.0f)));
}

TEST_F(ModelStackTest, FlightLandsOnTopAndAnnouncesIt) {
  ModelStack& stack = w.MakeStack(10, {2.0f, 0.0f, 3.0f});
  // The last argument is the item height, on which the landing positions at the end of the test
  // depend.
  StackableDefinition& cup = w.Define("cup", 1.0f, 0.4f);
  int appended = 0;
  std::vector<std::size_t> updates;
  engine::Subscription onAppend = stack.OnAppend.Subscribe([&] { ++appended; });
  engine::Subscription onUpdate = stack.OnUpdated.Subscribe(
      [&](const ModelStack::Items& items) { updates.push_back(items.size()); });

  ModelStackable& first = w.Item(cup, {-4.0f, 0.0f, 0.0f});
  ASSERT_TRUE(stack.Append(first));
  EXPECT_EQ(stack.Count(), 0) << "in the air, not yet in the stack";
  EXPECT_TRUE(stack.IsIncoming(first));
  // The weight counts from the moment of Append. If it waited for the landing, several flights
  // together could overload the stack.
  EXPECT_FLOAT_EQ(stack.TotalWeight(), 1.0f);
  // After 10 frames the item is still flying, after 25 it has landed, so the flight ends somewhere
  // between the two.
  w.Frames(10);
  EXPECT_EQ(stack.Count(), 0);
  w.Frames(15);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_FALSE(stack.IsIncoming(first));
  EXPECT_EQ(appended, 1);
  // One landing gives one update, and the list passed along already contains the new item.
  EXPECT_EQ(updates, std::vector<std::size_t>{1});
  EXPECT_TRUE(stack.IsHolding.Value());
  EXPECT_NEAR(glm::length(first.Tf().LocalScale() - engine::kVec3One), 0.0f, 1e-4f);
  // At rest the item sits on the anchor; the next one lands one item height above it.
  EXPECT_NEAR(glm::length(first.Tf().Position() - engine::Vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-3f);
  // The expected y of 0.8 is two heights of 0.4: that of the landed item and the one passed in.
  EXPECT_NEAR(glm::length(stack.TopPoint(0.4f) - engine::Vec3(2.0f, 0.8f, 3.0f)), 0.0f, 1e-5f);
}

TEST_F(ModelStackTest, IsFullFollowsLandingsAndExtractions) {
  ModelStack& stack = w.MakeStack(2);
  StackableDefinition& box = w.Define("box", 1.0f);
  ASSERT_TRUE(stack.Append(w.Item(box)));
  ASSERT_TRUE(stack.Append(w.Item(box)));
  EXPECT_TRUE(stack.Full()) << "the property counts flights";
  EXPECT_FALSE(stack.IsFull.Value()) << "the observable waits for the landing";
  w.Settle();
  EXPECT_TRUE(stack.IsFull.Value());
  // Taking one of the two boxes leaves a weight of 1 of 2. Both forms of the full check drop at
  // once, with no settling in between.
  ASSERT_NE(stack.ExtractAny(std::vector{engine::Handle<StackableDefinition>(&box)}), nullptr);
  EXPECT_FALSE(stack.IsFull.Value());
  EXPECT_FALSE(stack.Full());
}

TEST_F(ModelStackTest, BoosterDoublesCapacityWhileItRuns) {
  ModelStack& stack = w.MakeStack(10);
  boosters::BoosterDefinition booster;
  booster.Start(w.prefs, w.world.get());
  stack.booster = engine::Handle<boosters::BoosterDefinition>(&booster);
  StackableDefinition& box = w.Define("box", 1.0f);
  EXPECT_EQ(stack.Capacity(), 10);

  booster.AddSeconds(1.0f);
  EXPECT_EQ(stack.Capacity(), 20);
  // Fifteen units fit the doubled capacity of 20 but not the normal 10, which sets up the
  // overloaded stack checked at the end.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(stack.Append(w.Item(box)));
  // The landings have to finish within the booster's one second, because the next line expects it
  // to be running.
  w.Settle();
  EXPECT_TRUE(stack.BoosterActive.Value());
  EXPECT_TRUE(stack.CanAccept(&box));

  // Sixty frames are a full second of game time, so the booster has run out whatever the settling
  // took.
  w.Frames(60);
  EXPECT_EQ(stack.Capacity(), 10);
  EXPECT_FALSE(stack.BoosterActive.Value());
  EXPECT_EQ(stack.Count(), 15) << "the items stay when the booster ends";
  // With 15 on a capacity of 10 nothing more is taken until enough items have left.
  EXPECT_FALSE(stack.CanAccept(&box));
}

TEST_F(ModelStackTest, ExtractTakesTheLowestMatchingItem) {
  ModelStack& stack = w.MakeStack(10);
  StackableDefinition& a = w.Define("a", 1.0f);
  StackableDefinition& b = w.Define("b", 1.0f);
  ModelStackable& bottom = w.Item(a);
  ModelStackable& middle = w.Item(b);
  ModelStackable& top = w.Item(a);
  // Each item lands before the next one is sent, which fixes the order from bottom to top as a, b,
  // a.
  for (ModelStackable* item : {&bottom, &middle, &top}) {
    ASSERT_TRUE(stack.Append(*item));
    w.Settle();
  }
  int extracted = 0;
  engine::Subscription onExtract = stack.OnExtract.Subscribe([&] { ++extracted; });

  const std::vector variants{engine::Handle<StackableDefinition>(&a)};
  EXPECT_EQ(stack.CountAny(variants), 2);
  EXPECT_EQ(stack.ExtractAny(variants), &bottom);
  ASSERT_EQ(stack.Count(), 2);
  // The gap closes after an extraction: the middle item moves down to index 0 and the top one
  // stays on top.
  EXPECT_EQ(stack.Stack()[0].Get(), &middle);
  EXPECT_EQ(stack.Peek(), &top);
  EXPECT_EQ(extracted, 1);

  ModelStackable* result = nullptr;
  const std::vector none{engine::Handle<StackableDefinition>(&w.Define("c", 1.0f))};
  EXPECT_FALSE(stack.TryExtractAny(none, result));
  EXPECT_EQ(result, nullptr);
  EXPECT_FALSE(stack.ContainsAny(none));
  EXPECT_EQ(stack.Count(), 2) << "no match changes nothing";
  // A failed attempt does not raise OnExtract, so listeners can count real removals.
  EXPECT_EQ(extracted, 1);
  EXPECT_TRUE(stack.TryExtract(&b, result));
  EXPECT_EQ(result, &middle);
}

TEST_F(ModelStackTest, TowerHasNoMoreSlotsThanItsArray) {
  // The large capacity and the weightless items rule out the weight limit, so the number of slots
  // is what refuses the next item.
  ModelStack& stack = w.MakeStack(1000);
  StackableDefinition& feather = w.Define("feather", 0.0f, 0.01f);
  // None of these has landed when CanAccept is asked below, so a flight reserves its slot from the
  // start.
  for (int i = 0; i < ModelStack::kMaxSlots; ++i) ASSERT_TRUE(stack.Append(w.Item(feather)));
  EXPECT_FALSE(stack.CanAccept(&feather)) << "weightless items still need a slot";
  ModelStackable& extra = w.Item(feather, {5.0f, 0.0f, 0.0f});
  // A refused Append returns false and neither registers nor moves the item, so the caller still
  // has to deal with it.
  EXPECT_FALSE(stack.Append(extra));
  EXPECT_FALSE(stack.IsIncoming(extra));
  w.Settle();
  EXPECT_EQ(stack.Count(), ModelStack::kMaxSlots);
  EXPECT_EQ(extra.Tf().Position(), engine::Vec3(5.0f, 0.0f, 0.0f)) << "left with the caller";

  ASSERT_NE(stack.ExtractAny(std::vector{engine::Handle<StackableDefinition>(&feather)}), nullptr);
  EXPECT_TRUE(stack.CanAccept(&feather));
}

TEST_F(ModelStackTest, HigherItemsLagBehindAMovingAnchor) {
  ModelStack& stack = w.MakeStack(10);
  StackableDefinition& box = w.Define("box", 1.0f, 0.5f);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(stack.Append(w.Item(box)));
  w.Settle();
  // Turning and moving the anchor in one jump leaves the items behind; after a single frame the
  // higher ones are still farther from their place.
  stack.Tf().SetRotation(engine::QuatFromEuler({0.0f, 90.0f, 0.0f}));
  stack.Tf().SetPosition({1.0f, 0.0f, 0.0f});
  w.Frames(1);
  // Distance of item i from where it should rest. With a height of 0.5, item 3 belongs at y 1.5;
  // the turn does not shift these places because the tower stands on the turning axis.
  const auto offset = [&](int i) {
    const engine::Vec3 rest = engine::Vec3(1.0f, 0.5f * static_cast<float>(i), 0.0f);
    return glm::length(stack.Stack()[static_cast<std::size_t>(i)]->Tf().Position() - rest);
  };
  EXPECT_LT(offset(0), offset(1));
  EXPECT_LT(offset(1), offset(3));
  w.Frames(120);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(offset(i), 0.0f, 1e-3f) << "item " << i;
  const engine::Quat turned = stack.Stack()[3]->Tf().Rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(turned, stack.Tf().Rotation())), 1.0f, 1e-5f);
}

// A source pile with a take area that a stack can stand in.
struct TakeArea {
  ModelStackableBatch* pile;
  StackInteractor* area;
};

// Makes a pile that starts full, since the amount serves as its capacity and as the number of
// items spawned. The area is attached to the pile's own object and linked to its pop channel, so a
// stack inside the box draws items from the pile.
TakeArea MakeSource(StackingWorld& w, StackableDefinition& kind, const engine::Vec3& at,
                    int amount) {
  ModelStackableBatch& pile = w.MakeBatch(&kind, amount, at);
  for (int i = 0; i < amount; ++i) pile.Spawn(pile.AnchorTf());
  StackInteractor& area =
      w.MakeInteractor(pile.Owner(), "ChannelStackPop", engine::kVec3Zero, {4.0f, 4.0f, 4.0f});
  return {&pile, &area};
}

TEST(ModelStackPollTest, PollsEveryInteractorOncePerCooldownOfRealTime) {
  // The same counts have to hold at both scales. If the cooldown followed game time, the faster
  // run would poll again within the four frames below.
  for (const float timeScale : {1.0f, 15.0f}) {
    SCOPED_TRACE(timeScale);
    StackingWorld local;
    local.world->SetTimeScale(timeScale);
    ModelStack& stack = local.MakeStack(50);
    StackableDefinition& kind = local.Define("bun", 1.0f);
    // Two overlapping areas: one item through each per poll.
    const TakeArea left = MakeSource(local, kind, {-1.0f, 0.0f, 0.0f}, 10);
    // The boxes are 4 wide, so they span x from -3 to 1 and from -1 to 3, and a stack between -1
    // and 1 stands in both.
    const TakeArea right = MakeSource(local, kind, {1.0f, 0.0f, 0.0f}, 10);
    local.Frames(1);
    EXPECT_EQ(left.pile->Amount.Value(), 9);
    EXPECT_EQ(right.pile->Amount.Value(), 9);
    local.Frames(4);  // well inside the 0.1 s cooldown
    EXPECT_EQ(left.pile->Amount.Value(), 9);
    // The moment of the next poll, on the real-time clock. The loop below waits for it instead of
    // assuming a number of frames.
    const double next = stack.ReadyTime();
    EXPECT_NEAR(next, local.world->Time().realtimeSinceStartup, 0.1);
    while (local.world->Time().realtimeSinceStartup < next) local.Frames(1);
    // Makes sure that a frame has run with the time already past the cooldown. It is too short to
    // let a second poll through.
    local.Frames(1);
    EXPECT_EQ(left.pile->Amount.Value(), 8);
    EXPECT_EQ(right.pile->Amount.Value(), 8);
  }
}

TEST_F(ModelStackTest, HidingAreaStopsShowingAndExchanging) {
  ModelStack& stack = w.MakeStack(10, {0.0f, 0.0f, 0.0f});
  StackableDefinition& kind = w.Define("bun", 1.0f);
  const TakeArea source = MakeSource(w, kind, {10.0f, 0.0f, 0.0f}, 5);
  ASSERT_TRUE(stack.Append(w.Item(kind)));
  w.Settle();
  ModelStackable& held = *stack.Peek();

  AreaHideStack* area = nullptr;
  w.Build("Door", {0.0f, 0.0f, 0.0f}, [&](engine::GameObject& o) {
    // A width of 30 around the origin covers x from -15 to 15, so the source at x 10 lies inside
    // the door.
    o.AddComponent<engine::BoxCollider>().size = {30.0f, 4.0f, 4.0f};
    area = &o.AddComponent<AreaHideStack>();
  });
  // Lets the door find the stack before the stack reaches the source. The pile keeps its 5 items
  // only if hiding comes before the first poll there.
  w.Frames(1);
  stack.Tf().SetPosition({10.0f, 0.0f, 0.0f});  // in the source's take area, inside the door
  w.Frames(30);
  EXPECT_TRUE(stack.Hidden());
  EXPECT_FALSE(held.Visible.Value());
  EXPECT_FALSE(stack.IsHolding.Value());
  EXPECT_EQ(source.pile->Amount.Value(), 5) << "a hidden stack exchanges nothing";

  // Moving the door away releases the stack, which still stands at the source, so the exchange
  // begins without another move.
  area->Owner().Tf().SetPosition({0.0f, 0.0f, 100.0f});
  w.Frames(30);
  EXPECT_FALSE(stack.Hidden());
  EXPECT_TRUE(held.Visible.Value());
  EXPECT_TRUE(stack.IsHolding.Value());
  // The number of polls in these frames does not matter here, only that items have begun to move.
  EXPECT_LT(source.pile->Amount.Value(), 5);

  area->Owner().Tf().SetPosition({0.0f, 0.0f, 0.0f});
  w.Frames(1);
  ASSERT_TRUE(stack.Hidden());
  // The release happens within this call, as no frame runs before the check.
  area->SetEnabled(false);
  EXPECT_FALSE(stack.Hidden()) << "a disabled area gives its stacks back";
  EXPECT_TRUE(area->Hidden().empty());
}

TEST_F(ModelStackTest, RecyclerSwallowsOnlyWhatItTakes) {
  ModelStack& stack = w.MakeStack(10);
  StackableDefinition& trash = w.Define("trash", 1.0f);
  StackableDefinition& food = w.Define("food", 1.0f);
  ModelStackable& keep = w.Item(food);
  ModelStackable& waste = w.Item(trash);
  ASSERT_TRUE(stack.Append(keep));
  ASSERT_TRUE(stack.Append(waste));
  w.Settle();

  ModelStackableRecycler* bin = nullptr;
  engine::GameObject& binObject = w.Build("Bin", {0.0f, 0.0f, 0.0f}, [&](engine::GameObject& o) {
    bin = &o.AddComponent<ModelStackableRecycler>();
    bin->recyclable = {engine::Handle<StackableDefinition>(&trash)};
  });
  int recycled = 0;
  engine::Subscription onRecycle = bin->OnRecycle.Subscribe([&] { ++recycled; });
  w.MakeInteractor(binObject, "ChannelStack", engine::kVec3Zero, {4.0f, 4.0f, 4.0f});
  // Polls come at a cooldown, so the frame is not known in advance. Stopping at the first recycled
  // item keeps a later poll from blurring the count, and the limit of 10 keeps a failure from
  // looping forever.
  for (int i = 0; i < 10 && recycled == 0; ++i) w.Frames(1);
  EXPECT_EQ(recycled, 1) << "one item per poll";
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Peek(), &keep);
  // The item has left the stack and been counted, but it goes back to its pool after its vanishing
  // has finished.
  EXPECT_EQ(w.PoolReady(trash), 0u) << "still vanishing";
  w.Settle();
  EXPECT_EQ(w.PoolReady(trash), 1u);
  // Back in the pool the item's object is inactive.
  EXPECT_FALSE(waste.Owner().ActiveSelf());
  EXPECT_EQ(recycled, 1) << "nothing more to take";
  EXPECT_EQ(stack.Count(), 1);
}

}  // namespace
}  // namespace modules::stacking
