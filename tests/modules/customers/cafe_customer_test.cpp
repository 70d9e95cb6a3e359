/*
 * Checks the café customer's whole visit and the parts that steer it: the counter's queue, the
 * seats and the spawner. A customer joins the line, takes its order from the counter pile, pays
 * after the service time, waits for a free clean seat, eats, leaves garbage and tips, and goes
 * back to its pool at the door. The tests set up goods and a till before any customer, then run
 * frames and read the state, the queue offsets and the piles. Turning the world's walk flag off
 * keeps customers in place, so that a test can set positions or cart contents itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/utils/int_range.h"
#include "engine/log/log.h"
#include "modules/customers/caffe/s_customer_caffe_states.h"
#include "modules/customers/customer_status.h"
#include "tests/modules/customers/customers_fixture.h"

namespace modules::customers {
namespace {

using caffe::ModelCustomerCaffe;
using caffe::SCustomerCaffeCheckout;
using caffe::SCustomerCaffeEat;
using caffe::SCustomerCaffeExit;
using caffe::SCustomerCaffeWaitSeat;
using caffe::SCustomerCaffeWalkToSeat;
using testing::CafeWorld;

// Initialized is asked first, so State is not read from a machine that has not started. The cast
// also accepts a state derived from TState.
template <class TState>
bool In(const ModelCustomerCaffe& customer) {
  return customer.Fsm.Initialized() && dynamic_cast<TState*>(&customer.Fsm.State()) != nullptr;
}

void Stock(CafeWorld& w, int amount) {
  for (int i = 0; i < amount; ++i) w.counterPile->Spawn(w.counterPile->AnchorTf());
}

class CafeCustomerTest : public ::testing::Test {
 protected:
  CafeWorld w;
};

TEST_F(CafeCustomerTest, TakesWhatTheCounterHasOnePerFrameThenTheRestWhenItArrives) {
  GoodsDefinition& bun = w.Goods("bun", 1, 4);
  w.Till(bun);
  Stock(w, 2);
  caffe::CustomerCaffeSpawnPoint& door = w.Door({5.0f, 0.0f, 5.0f});
  // The customer orders three while the counter holds two, so it has to stop halfway and wait for
  // more stock.
  ModelCustomerCaffe& c = w.Customer(door, 3);
  int picks = 0;
  engine::Subscription onPick = c.Pick.Subscribe([&] { ++picks; });
  // It walks to its place first, then takes one item a frame.
  ASSERT_GE(w.RunUntil([&] { return picks == 1; }), 0);
  EXPECT_EQ(c.OrderAmount, 2);
  w.Frame();
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(w.counterPile->Amount.Value(), 0);
  w.Frames(30);
  EXPECT_EQ(picks, 2) << "nothing to take: it waits";
  // The label shows what is still owed, 3 - 2 = 1, and not the size of the order.
  EXPECT_EQ(c.OrderLabel.Value(), "1");
  EXPECT_TRUE(c.OrderVisible.Value());
  EXPECT_TRUE(In<SCustomerCaffeCheckout>(c));
  Stock(w, 1);
  w.Frame();
  EXPECT_EQ(picks, 3);
  EXPECT_EQ(c.OrderAmount, 0);
  EXPECT_FALSE(c.OrderVisible.Value());
  EXPECT_EQ(c.CheckSum, 12) << "three products worth 4 each";
  w.Frames(20);
  EXPECT_EQ(c.CartAmount.Value(), 2) << "read when the last item was taken, before it landed";
  ASSERT_NE(c.Cart(), nullptr);
  // The cart itself holds all three by now, while CartAmount still shows the count from the moment
  // of the last pick.
  EXPECT_EQ(c.Cart()->Count(), 3);
}

TEST_F(CafeCustomerTest, PlainItemsAddNothingToTheBill) {
  // Made without the last argument, the price, so the bill stays at 0 although two items are
  // taken.
  GoodsDefinition& bun = w.Goods("plain", 1);
  w.Till(bun);
  Stock(w, 2);
  ModelCustomerCaffe& c = w.Customer(w.Door({5.0f, 0.0f, 0.0f}), 2);
  ASSERT_GE(w.RunUntil([&] { return c.OrderAmount == 0; }), 0);
  EXPECT_EQ(c.CheckSum, 0);
}

TEST_F(CafeCustomerTest, NewcomerStartsAtTheFarEndAndFollowersKeepAStepBehind) {
  GoodsDefinition& bun = w.Goods("bun", 1, 1);
  caffe::ModelCashboxCaffe& box = w.Till(bun);
  box.step = 0.8f;
  caffe::CustomerCaffeSpawnPoint& door = w.Door({12.0f, 0.0f, 0.0f});
  std::vector<ModelCustomerCaffe*> line;
  for (int i = 0; i < 3; ++i) {
    line.push_back(&w.Customer(door, 2));
    // Holds for each newcomer, however many already stand in line; the frames that follow bring
    // the offsets down.
    EXPECT_FLOAT_EQ(line.back()->QueueOffset, box.SplineLength) << "customer " << i;
  }
  w.Frames(5);
  for (std::size_t i = 1; i < line.size(); ++i) {
    EXPECT_FLOAT_EQ(line[i]->QueueOffset, line[i - 1]->QueueOffset + 0.8f) << "customer " << i;
  }
  EXPECT_LT(line[0]->QueueOffset, 0.1f) << "the front's place is at the till";
  line[1]->IsBlocking.SetValue(true);
  const float kept = line[1]->QueueOffset;
  // Following this move would put the second customer at 3.0 + 0.8 = 3.8; blocking must keep it
  // where it was.
  line[0]->QueueOffset = 3.0f;
  w.Frame();
  EXPECT_FLOAT_EQ(line[1]->QueueOffset, kept) << "a blocking customer keeps its place";
}

// A line that turns a half circle of radius 1.5 and runs out before the last customer:
// everyone waits on it a step apart, the last straight on past its end, and no two stand
// closer than a body's width, however the line bends.
TEST_F(CafeCustomerTest, AFullQueueStandsAlongItsCurveABodysWidthApart) {
  constexpr float kBodyWidth = 0.7f;
  GoodsDefinition& bun = w.Goods("bun", 1, 1);
  caffe::ModelCashboxCaffe& box = w.Till(bun);
  box.step = 0.9f;
  w.line->kind = engine::SplineKind::kCatmullRom;
  w.line->knots = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 1.5f}, {0.0f, 0.0f, 3.0f}, {-0.8f, 0.0f, 3.0f}};
  // The knots have just been replaced, and SplineLength is a stored figure, so it has to be
  // measured again before anyone queues.
  box.SplineLength = w.line->Length();
  const float length = box.SplineLength;
  caffe::CustomerCaffeSpawnPoint& door = w.Door({-6.0f, 0.0f, 3.0f});
  std::vector<ModelCustomerCaffe*> line;
  // One customer at offset 0, one for each whole step that fits, and one more past the end. With a
  // length of 5.5, say, that is 6 + 2 = 8 customers, the last at 7 x 0.9 = 6.3.
  const int full = static_cast<int>(length / box.step) + 2;
  for (int i = 0; i < full; ++i) line.push_back(&w.Customer(door, 2));
  w.Frames(5);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const engine::Vec3 here = line[i]->Tf().Position();
    const engine::Vec3 ahead = line[i - 1]->Tf().Position();
    // On a bend the straight distance is shorter than the 0.9 measured along the curve, so only a
    // body's width is asked for.
    EXPECT_GE(glm::length(here - ahead), kBodyWidth) << "customer " << i;
    // The nearest point to someone past the end is the end itself, hence the offset is capped at
    // the length before comparing.
    EXPECT_NEAR(w.line->NearestFraction(here) * length, std::min(length, line[i]->QueueOffset),
                0.05f)
        << "customer " << i << " stands on the line";
  }
  EXPECT_GT(line.back()->QueueOffset, length) << "the last stands past the line's end";
}

TEST_F(CafeCustomerTest, PaysOnTheFirstFrameTheServiceTimeReachesTheCooldown) {
  GoodsDefinition& bun = w.Goods("bun", 1, 5);
  caffe::ModelCashboxCaffe& box = w.Till(bun, 1.5f);
  Stock(w, 1);
  ModelCustomerCaffe& c = w.Customer(w.Door({1.0f, 0.0f, 0.0f}), 1);
  ASSERT_GE(w.RunUntil([&] { return c.OrderAmount == 0; }), 0);
  // The frames the service needs, with the clock's own steps.
  int expected = 0;
  // Adds up frame steps as floats instead of dividing 1.5 by the step, because rounding in the
  // running sum can move the result by a frame.
  for (float progress = 0.0f; progress / 1.5f < 1.0f; progress += CafeWorld::kFrame) ++expected;
  int frames = 0;
  float lastRatio = 0.0f;
  while (In<SCustomerCaffeCheckout>(c) && frames < 500) {
    // Read before the frame runs, so after the loop it holds the ratio from just before the
    // payment. Being below 1, it shows that the customer did not pay a frame late.
    lastRatio = box.SellCooldown.Value();
    w.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, expected);
  EXPECT_LT(lastRatio, 1.0f);
  EXPECT_GE(box.SellCooldown.Value(), 1.0f) << "the service is complete";
  EXPECT_EQ(w.till->Amount.Value(), 5);
  EXPECT_TRUE(In<SCustomerCaffeWaitSeat>(c) || In<SCustomerCaffeWalkToSeat>(c));
}

TEST_F(CafeCustomerTest, WithoutCashierTheServiceWaitsAndKeepsItsTime) {
  GoodsDefinition& bun = w.Goods("bun", 1, 5);
  caffe::ModelCashboxCaffe& box = w.Till(bun, 1.0f);
  // At level 0 the cashier does not serve, which leaves _isVisit as the only way to get service in
  // this test.
  w.cashier->SetLevel(0, false);
  Stock(w, 1);
  ModelCustomerCaffe& c = w.Customer(w.Door({1.0f, 0.0f, 0.0f}), 1);
  w.Frames(60);
  EXPECT_EQ(c.OrderAmount, 1) << "nobody at the till: nothing is handed over";
  box._isVisit = true;  // the character steps on the serving spot
  ASSERT_GE(w.RunUntil([&] { return c.OrderAmount == 0; }), 0);
  w.Frames(30);
  box._isVisit = false;
  // Twice the full service time: if the service ran on with nobody there, the customer would have
  // paid by now.
  w.Frames(120);
  EXPECT_TRUE(In<SCustomerCaffeCheckout>(c));
  EXPECT_EQ(w.till->Amount.Value(), 0);
  box._isVisit = true;
  // Half the service was done while the character stood there; the rest is quick.
  const int rest = w.RunUntil([&] { return !In<SCustomerCaffeCheckout>(c); });
  EXPECT_GE(rest, 0);
  // 30 of the 60 service frames are done, so about 30 remain, with two to spare. Had the time been
  // lost, it would take the full 60.
  EXPECT_LE(rest, 32);
  EXPECT_EQ(w.till->Amount.Value(), 5);
}

TEST_F(CafeCustomerTest, EatsEachItemForTimeToEatThenLeavesGarbageAndTips) {
  GoodsDefinition& tea = w.Goods("tea", 2, 1);
  GoodsDefinition& cake = w.Goods("cake", 3, 1);
  w.Till(tea, 0.1f);
  caffe::ModelSeatCaffe& seat = w.Seat({0.0f, 0.0f, 4.0f}, 2.0f);
  w.walk = false;  // it pays at once (nothing ordered) but cannot reach the table yet
  ModelCustomerCaffe& c = w.Customer(w.Door({3.0f, 0.0f, 3.0f}), 0);
  // A cart of three, given by hand: tea, cake, tea.
  for (GoodsDefinition* kind : {&tea, &cake, &tea}) {
    c.Cart()->Append(*kind->Spawn(*w.world));
  }
  w.Frames(20);
  // The frames before this let the three items land in the cart; the eating time below depends on
  // all of them being there.
  ASSERT_EQ(c.Cart()->Count(), 3);
  ASSERT_TRUE(In<SCustomerCaffeWalkToSeat>(c));
  w.walk = true;
  ASSERT_GE(w.RunUntil([&] { return In<SCustomerCaffeEat>(c); }), 0);
  const int eaten = w.RunUntil([&] { return !In<SCustomerCaffeEat>(c); }, 1000);
  // Three items at 2 s each and 60 frames a second make 360 frames; the margins allow for rounding
  // and the change of state.
  EXPECT_GE(eaten, 360 - 1);
  EXPECT_LE(eaten, 360 + 3);
  EXPECT_TRUE(In<SCustomerCaffeExit>(c));
  EXPECT_EQ(c.Cart()->Count(), 0);
  EXPECT_EQ(seat.garbageBatch->Amount.Value(), 1);
  // Each item leaves the tip given as the second argument of Goods: 2 + 3 + 2 = 7.
  EXPECT_EQ(seat.tipsBatch->Amount.Value(), 7);
  EXPECT_TRUE(seat.IsDirty.Value());
  // The customer has got up, but the garbage keeps the seat locked for the next one.
  EXPECT_TRUE(seat.Locked());
  EXPECT_FALSE(c.IsSitting.Value());
  EXPECT_TRUE(c.ExitVisible.Value());
  ASSERT_EQ(ICustomerStatus::Set().Count(), 1u);
  EXPECT_EQ(ICustomerStatus::Set().List().front().Get()->StateName(), "SCustomerCaffeExit")
      << "what the venue's watchers read";
  // Back at the door it returns to its pool.
  ASSERT_GE(w.RunUntil([&] { return !c.Owner().ActiveSelf(); }), 0);
  // The customer is switched off and kept for reuse, not destroyed, so it has to leave both sets
  // by itself.
  EXPECT_EQ(w.PooledCustomers(), 1u);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 0);
  EXPECT_EQ(ICustomerStatus::Set().Count(), 0u);
}

TEST_F(CafeCustomerTest, AnEmptyCartLeavesAfterOneEatingInterval) {
  GoodsDefinition& tea = w.Goods("tea", 2, 1);
  w.Till(tea, 0.1f);
  caffe::ModelSeatCaffe& seat = w.Seat({0.0f, 0.0f, 4.0f}, 1.0f);
  ModelCustomerCaffe& c = w.Customer(w.Door({3.0f, 0.0f, 3.0f}), 0);
  ASSERT_GE(w.RunUntil([&] { return In<SCustomerCaffeEat>(c); }), 0);
  const int eaten = w.RunUntil([&] { return !In<SCustomerCaffeEat>(c); });
  // An empty cart still costs one interval: 1 s is 60 frames, give or take one. It leaves garbage
  // but no tips.
  EXPECT_GE(eaten, 59);
  EXPECT_LE(eaten, 61);
  EXPECT_EQ(seat.tipsBatch->Amount.Value(), 0);
  EXPECT_EQ(seat.garbageBatch->Amount.Value(), 1);
}

TEST_F(CafeCustomerTest, DirtySeatIsSkippedAndNoFreeTableHoldsTheQueue) {
  GoodsDefinition& tea = w.Goods("tea", 0, 1);
  caffe::ModelCashboxCaffe& box = w.Till(tea, 0.1f);
  caffe::ModelSeatCaffe& dirty = w.Seat({0.0f, 0.0f, 4.0f});
  // Garbage put there by hand makes the seat dirty without anyone having sat on it, so dirt alone
  // must be enough to rule it out.
  dirty.garbageBatch->Spawn(dirty.Anchor());
  ASSERT_TRUE(dirty.IsDirty.Value());
  ASSERT_FALSE(dirty.Customer.Alive());
  ModelCustomerCaffe& c = w.Customer(w.Door({3.0f, 0.0f, 0.0f}), 0);
  ASSERT_GE(w.RunUntil([&] { return In<SCustomerCaffeWaitSeat>(c); }), 0);
  w.Frames(30);
  EXPECT_TRUE(In<SCustomerCaffeWaitSeat>(c));
  EXPECT_TRUE(c.NoSeatVisible.Value());
  EXPECT_EQ(box.IndexOf(c), 0) << "it still holds the front of the line";
  caffe::ModelSeatCaffe& clean = w.Seat({4.0f, 0.0f, 4.0f});
  w.Frame();
  // One frame is enough: a waiting customer finds the new seat, claims it and gives up its place
  // in the line together.
  EXPECT_TRUE(In<SCustomerCaffeWalkToSeat>(c));
  EXPECT_EQ(clean.Customer.Get(), static_cast<caffe::ICustomerCaffe*>(&c));
  EXPECT_EQ(box.IndexOf(c), -1);
  EXPECT_FALSE(box.HasQueue.Value());
}

struct CapCase {
  int seats;
  int cap;
};

TEST_F(CafeCustomerTest, SpawnerCapFollowsTheSeats) {
  // Made on its own, outside any world: Cap depends only on the number of seats passed in.
  caffe::ServiceCustomerCaffeSpawner spawner;
  // With no seat or one, the cap is two above the seats; with four or five it equals them.
  for (const CapCase& c : std::vector<CapCase>{{0, 2}, {1, 3}, {4, 4}, {5, 5}}) {
    EXPECT_EQ(spawner.Cap(c.seats), c.cap) << c.seats << " seats";
  }
}

class CafeSpawnerTest : public CafeCustomerTest {
 protected:
  // Builds the goods, the till, the seats and the gate node before the spawner that refers to
  // them. Doors are left to the tests, since one of them needs a venue without a spawn point.
  caffe::ServiceCustomerCaffeSpawner& Spawner(int gateLevel, int seats) {
    GoodsDefinition& tea = w.Goods("tea", 0, 1);
    w.Till(tea);
    for (int i = 0; i < seats; ++i) w.Seat({static_cast<float>(i) * 2.0f, 0.0f, 6.0f});
    gate = &w.Node("spawn_gate", gateLevel);
    caffe::ServiceCustomerCaffeSpawner* spawner = nullptr;
    w.Build("Spawner", engine::kVec3Zero, [&](engine::GameObject& o) {
      spawner = &o.AddComponent<caffe::ServiceCustomerCaffeSpawner>();
      spawner->prefab = w.CustomerTemplate();
      spawner->spawnAfterBuy = engine::Handle<progression::ProgressionNode>(gate);
      // Six equal rows make the order size the same for each seat count used here, so demand plays
      // no part unless a test replaces the table.
      spawner->demandBySeats = std::vector<core::utils::IntRange>(6, core::utils::IntRange(1, 2));
      spawner->timer.noiseSpread = 0.0f;  // every delay is minCooldown
    });
    return *spawner;
  }
  progression::ProgressionNode* gate = nullptr;
};

TEST_F(CafeSpawnerTest, FirstCustomerComesOnTheFirstFrameAfterTheNodeIsBought) {
  w.Door({8.0f, 0.0f, 0.0f});
  // The gate starts at level 0, so the ten frames below must bring nobody although a door and
  // seats are ready.
  Spawner(0, 2);
  w.Frames(10);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 0);
  gate->SetLevel(1, false);
  w.Frame();
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 1);
}

TEST_F(CafeSpawnerTest, AtTheCapNobodyComesAndTheTimerStandsStill) {
  w.Door({8.0f, 0.0f, 0.0f});
  caffe::ServiceCustomerCaffeSpawner& spawner = Spawner(1, 4);
  w.walk = false;  // they stay where they came in
  w.Frames(10);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 4);
  // Set by hand so that a running timer would show: 30 frames would take it down to about 4.5.
  spawner.timer.Timer = 5.0f;
  w.Frames(30);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 4);
  EXPECT_FLOAT_EQ(spawner.timer.Timer, 5.0f);
  // Unloading one leaves three customers under a cap of four, which is what lets the timer go on.
  ModelCustomerCaffe::Set().List().front()->Unload();
  w.Frames(2);
  EXPECT_LT(spawner.timer.Timer, 5.0f) << "below the cap the timer runs again";
}

TEST_F(CafeSpawnerTest, NoSpawnPointSkipsTheAttemptWithoutResettingTheTimer) {
  caffe::ServiceCustomerCaffeSpawner& spawner = Spawner(1, 1);
  // Long enough that a reset cannot be mistaken for a timer that has merely run out.
  spawner.timer.minCooldown = 50.0f;
  w.Frames(10);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 0);
  EXPECT_LE(spawner.timer.Timer, 0.0f) << "a reset would have set 50 s";
  w.Door({8.0f, 0.0f, 0.0f});
  // The timer stayed at or below zero, so the attempt is due again on the very next frame; only
  // the successful spawn sets the 50 s.
  w.Frame();
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 1);
  EXPECT_FLOAT_EQ(spawner.timer.Timer, 50.0f);
}

TEST_F(CafeSpawnerTest, DemandTableIsReadClampedAndAnEmptyOneWarnsOnce) {
  w.Door({8.0f, 0.0f, 0.0f});
  caffe::ServiceCustomerCaffeSpawner& spawner = Spawner(1, 3);
  // IntRange(7, 8) has to give 7, so the upper end is not drawn. Row 3 does not exist and the last
  // row stands in for it.
  spawner.demandBySeats = {core::utils::IntRange(1, 2), core::utils::IntRange(7, 8)};
  w.walk = false;
  w.Frame();
  ASSERT_EQ(ModelCustomerCaffe::Set().Count(), 1);
  EXPECT_EQ(ModelCustomerCaffe::Set().List().front()->OrderAmount, 7)
      << "three seats read the last row of a two-row table";

  ModelCustomerCaffe::Set().List().front()->Unload();
  spawner.demandBySeats.clear();
  // Capturing starts after the table is emptied, and the twenty frames must add a single warning,
  // not one for each attempt.
  engine::LogCapture log;
  w.Frames(20);
  EXPECT_EQ(ModelCustomerCaffe::Set().Count(), 0);
  EXPECT_EQ(log.AtLevel(engine::LogLevel::kWarning).size(), 1u);
}

// Where the navigation may leave a walker sent to a point: anywhere within its stopping
// distance, on a mesh that lies a little above the floor. `across` and `along` are in
// stopping distances, `up` in world units.
struct StopCase {
  const char* name;
  float along;
  float across;
  float up;
  bool there;
};
// The two rows at the stopping distance also lie 0.001 up, so their full 3D distance is slightly
// more than that distance: for a reach of 0.1, about 0.100005. A check that counts height without
// any slack would take them as not arrived.
constexpr StopCase kStops[] = {
    {"on the point", 0.0f, 0.0f, 0.0f, true},
    {"at the stopping distance, on a mesh above the floor", 1.0f, 0.0f, 0.001f, true},
    {"at the stopping distance across, above the floor", 0.0f, 1.0f, 0.001f, true},
    {"well short of it", 3.0f, 0.0f, 0.0f, false},
};

// Needs a customer that already has a target, so callers run a frame first. The offsets are scaled
// by the agent's own stopping distance, along x and across z.
void StopNear(ModelCustomerCaffe& c, const StopCase& stop) {
  const float reach = c.Agent()->stoppingDistance;
  c.Tf().SetPosition(c.LastTarget() +
                     engine::Vec3(stop.along * reach, stop.up, stop.across * reach));
}

// A front customer left short of its place by the navigation never took its order, and
// the queue behind it waited for good.
TEST(CafeCustomerStopTest, TheFrontTakesItsOrderWhereverTheNavigationStopsItAtItsPlace) {
  for (const StopCase& stop : kStops) {
    // A fresh world for each stop, because a case that succeeds uses up the stock and changes the
    // customer's order.
    CafeWorld w;
    w.walk = false;
    w.Till(w.Goods("bun", 1, 1));
    Stock(w, 1);
    ModelCustomerCaffe& c = w.Customer(w.Door({5.0f, 0.0f, 0.0f}), 1);
    w.Frame();  // in line at the front: its place is known
    ASSERT_EQ(c.OrderAmount, 1) << stop.name;
    StopNear(c, stop);
    w.Frames(2);
    EXPECT_EQ(c.OrderAmount, stop.there ? 0 : 1) << stop.name;
  }
}

TEST(CafeCustomerStopTest, ATableCountsAsReachedWhereverTheNavigationStopsItThere) {
  for (const StopCase& stop : kStops) {
    CafeWorld w;
    w.walk = false;
    w.Till(w.Goods("tea", 0, 1), 0.1f);
    w.Seat({0.0f, 0.0f, 4.0f});
    // An order of 0 means nothing to pick up, so only the short service stands between the
    // customer and the table.
    ModelCustomerCaffe& c = w.Customer(w.Door({3.0f, 0.0f, 3.0f}), 0);
    ASSERT_GE(w.RunUntil([&] { return In<SCustomerCaffeWalkToSeat>(c); }), 0) << stop.name;
    w.Frame();  // its target is the table now
    StopNear(c, stop);
    w.Frames(2);
    EXPECT_EQ(In<SCustomerCaffeEat>(c), stop.there) << stop.name;
  }
}

TEST_F(CafeCustomerTest, DequeueRemovesOnlyTheCallerAtTheFront) {
  GoodsDefinition& tea = w.Goods("tea", 0, 1);
  caffe::ModelCashboxCaffe& box = w.Till(tea);
  caffe::CustomerCaffeSpawnPoint& door = w.Door({12.0f, 0.0f, 0.0f});
  ModelCustomerCaffe& first = w.Customer(door, 2);
  ModelCustomerCaffe& second = w.Customer(door, 2);
  // A refused call must also leave the line as it was, which the two index checks after it
  // confirm.
  EXPECT_FALSE(box.Dequeue(second)) << "not at the front";
  EXPECT_EQ(box.IndexOf(first), 0);
  EXPECT_EQ(box.IndexOf(second), 1);
  // A half-finished service must not pass to the next customer, so leaving the front sets the
  // cooldown back to 0.
  box.SellCooldown.SetValue(0.5f);
  EXPECT_TRUE(box.Dequeue(first));
  EXPECT_EQ(box.SellCooldown.Value(), 0.0f);
  EXPECT_EQ(box.IndexOf(second), 0);
  EXPECT_TRUE(box.HasQueue.Value());
  EXPECT_FALSE(box.Dequeue(first)) << "no longer queued";
  EXPECT_TRUE(box.Dequeue(second));
  EXPECT_FALSE(box.HasQueue.Value());
  EXPECT_FALSE(box.Dequeue(second));
}

// Members find their places from where they stand in the line: one that dies without
// leaving gives up its place at once, and a line moved moves everyone's place.
TEST_F(CafeCustomerTest, PlacesFollowTheMembersAndTheLine) {
  GoodsDefinition& tea = w.Goods("tea", 0, 1);
  caffe::ModelCashboxCaffe& box = w.Till(tea);
  caffe::CustomerCaffeSpawnPoint& door = w.Door({12.0f, 0.0f, 0.0f});
  ModelCustomerCaffe& first = w.Customer(door, 2);
  ModelCustomerCaffe& second = w.Customer(door, 2);
  ModelCustomerCaffe& third = w.Customer(door, 2);
  w.Frames(2);
  ASSERT_EQ(box.IndexOf(third), 2);
  // This line runs along x, so x alone gives the place: the front's offset plus two steps for the
  // third customer.
  EXPECT_NEAR(box.GetQueuePoint(third).x, first.QueueOffset + 2.0f * box.step, 1e-4f);

  // The second customer goes without calling Dequeue. The checks come before any frame, so the
  // counter may not wait for an update to close the gap.
  w.world->DestroyImmediate(second.Owner());
  EXPECT_EQ(box.IndexOf(first), 0);
  EXPECT_EQ(box.IndexOf(third), 1) << "the one that died holds no place";
  EXPECT_NEAR(box.GetQueuePoint(third).x, first.QueueOffset + box.step, 1e-4f);
  w.Frame();
  EXPECT_EQ(box.IndexOf(third), 1);

  const engine::Vec3 front = box.GetQueuePoint(first);
  w.line->OwnerTf().SetPosition({0.0f, 0.0f, 5.0f});
  // No frame has run since the line moved, so the point has to be worked out from where the line
  // is now and not from a stored position.
  EXPECT_NEAR(box.GetQueuePoint(first).z, front.z + 5.0f, 1e-4f);
  EXPECT_NEAR(box.GetQueuePoint(third).z, front.z + 5.0f, 1e-4f);
  EXPECT_TRUE(box.Dequeue(first));
  EXPECT_EQ(box.IndexOf(third), 0);
}

TEST_F(CafeCustomerTest, ACounterRebuiltTakesTheOldLineInOrder) {
  GoodsDefinition& bun = w.Goods("bun", 1, 1);
  caffe::ModelCashboxCaffe& old = w.Till(bun);
  w.Seat({-4.0f, 0.0f, 4.0f});
  w.Seat({4.0f, 0.0f, 4.0f});
  caffe::CustomerCaffeSpawnPoint& door = w.Door({12.0f, 0.0f, 0.0f});
  ModelCustomerCaffe& first = w.Customer(door, 1);
  // The first customer gets a frame to join before the second exists, which fixes the order that
  // the new counter must keep.
  w.Frame();
  ModelCustomerCaffe& second = w.Customer(door, 1);
  w.Frames(10);
  ASSERT_EQ(old.CustomerQueue().size(), 2u);

  // The old counter is gone at once and its reference must not be used after this; the customers
  // live on without a line.
  w.world->DestroyImmediate(old.Owner());
  caffe::ModelCashboxCaffe& rebuilt = w.Till(bun);
  w.Frame();
  ASSERT_EQ(rebuilt.CustomerQueue().size(), 2u) << "both joined the new counter's line";
  EXPECT_EQ(rebuilt.IndexOf(first), 0);
  EXPECT_EQ(rebuilt.IndexOf(second), 1);
  Stock(w, 2);
  ASSERT_GE(w.RunUntil([&] { return rebuilt.Served() == 2; }), 0);
  // Two customers with one item each at a price of 1 make 2; a bill paid twice would show as more.
  EXPECT_EQ(w.till->Amount.Value(), 2) << "each paid its bill once, into the new till";
}

}  // namespace
}  // namespace modules::customers
