/*
 * Checks the parts shared by the customer venues one at a time: spawn timer, cart, customer
 * counter, till, collect point, goods unlocker and cleaner. Most tests build the objects they need
 * in a fresh `CafeWorld`, drive them by direct calls, emitted triggers or a counted number of
 * frames, and read the observable values back. Frame counts stand for time at 60 a second, so a
 * change to a duration or to the frame length shifts the expectations. `GenericTill` wires up the
 * base till for the service, cashier and queue tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/world.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/customers/cleaners/model_caffe_cleaner.h"
#include "modules/customers/customer_collect_point.h"
#include "modules/customers/customer_spawn_timer.h"
#include "modules/customers/model_cashbox.h"
#include "modules/customers/model_customer_counter.h"
#include "modules/customers/order_variant_unlocker.h"
#include "modules/triggers/signal_trigger.h"
#include "tests/modules/customers/customers_fixture.h"

namespace modules::customers {
namespace {

using testing::CafeWorld;

class CustomerCommonTest : public ::testing::Test {
 protected:
  CafeWorld w;
};

TEST(CustomerSpawnTimerTest, ResetIsTheFloorPlusTheSpreadSquaredTimesTheNoise) {
  const engine::World world;
  CustomerSpawnTimer timer;
  timer.minCooldown = 3.0f;
  for (int i = 0; i < 5; ++i) {
    timer.ResetWithNoise(0.0f);
    EXPECT_FLOAT_EQ(timer.Timer, 3.0f);
  }
  timer.noiseSpread = 2.0f;
  // Spread 2 and noise 0.5 put the longest wait at 3 + 2 × 2 × 0.5 = 5 seconds, and no reset may
  // fall below the floor of 3.
  for (int i = 0; i < 50; ++i) {
    timer.ResetWithNoise(0.5f);
    EXPECT_GE(timer.Timer, 3.0f);
    EXPECT_LE(timer.Timer, 3.0f + 4.0f * 0.5f);
  }
  timer.Timer = 0.05f;
  // Each call uses up the time it is given: 0.05 less 0.02 leaves 0.03, and the next 0.04 runs it
  // out. Without that subtraction the second call would still be waiting, with 0.01 left.
  EXPECT_TRUE(timer.IsWaiting(0.02f));
  EXPECT_FALSE(timer.IsWaiting(0.04f));
}

TEST_F(CustomerCommonTest, CartIsFullWithAnItemInFlightButIsFullOnlyWhenItLands) {
  GoodsDefinition& bun = w.Goods("bun", 0);
  ModelCustomerStack* cart = nullptr;
  w.Build("Cart", engine::kVec3Zero, [&](engine::GameObject& o) {
    cart = &o.AddComponent<ModelCustomerStack>();
    cart->channelCapacity.levels = {3};
  });
  EXPECT_TRUE(cart->Empty());
  cart->Append(*bun.Spawn(*w.world));
  cart->Append(*bun.Spawn(*w.world));
  // Half a second is enough for both items to land; Count() leaves out those still in flight.
  w.Frames(30);
  ASSERT_EQ(cart->Count(), 2);
  EXPECT_FALSE(cart->Full());
  cart->Append(*bun.Spawn(*w.world));
  EXPECT_TRUE(cart->Full()) << "two landed and one flying";
  EXPECT_FALSE(cart->IsFull.Value());
  // The weight, like Full(), already includes the flying item: three items of weight 1.
  EXPECT_FLOAT_EQ(cart->TotalWeight(), 3.0f);
  w.Frames(30);
  EXPECT_TRUE(cart->IsFull.Value());
  EXPECT_TRUE(cart->IsHolding.Value());
  cart->RemoveLast();
  EXPECT_FALSE(cart->IsFull.Value());
  EXPECT_EQ(cart->Count(), 2);
  cart->ClearStack();
  EXPECT_EQ(cart->Count(), 0);
  // Three and not two, because the item dropped by RemoveLast() went to the pool as well as the
  // two that ClearStack() released.
  EXPECT_EQ(core::pooling::PrefabPool<stacking::ModelStackable>::Instance(bun.prefab).ReadyCount(),
            3u)
      << "every item went back to its pool";
}

TEST_F(CustomerCommonTest, TotalTipsCountsOnlyOrderableGoods) {
  GoodsDefinition& cake = w.Goods("cake", 3);
  stacking::StackableDefinition plain;
  plain.prefab = cake.prefab;  // an item of a kind that is not orderable goods
  ModelCustomerStack* cart = nullptr;
  w.Build("Cart", engine::kVec3Zero, [&](engine::GameObject& o) {
    cart = &o.AddComponent<ModelCustomerStack>();
    cart->channelCapacity.levels = {5};
  });
  cart->Append(*cake.Spawn(*w.world));
  cart->Append(*cake.Spawn(*w.world));
  cart->Append(*plain.Spawn(*w.world));
  w.Frames(30);
  ASSERT_EQ(cart->Count(), 3);
  // Two cakes at 3 give 6. The plain item takes up a place in the cart but adds nothing, although
  // it comes from the same prefab, so the tip follows the definition and not the object.
  EXPECT_EQ(cart->TotalTips(), 6);
  // Empties the cart while `plain` still exists: it is a local and goes before the fixture's world
  // does.
  cart->ClearStack();
}

TEST_F(CustomerCommonTest, CounterShowsZeroWithoutCustomersAndCountsCafeCustomers) {
  ModelCustomerCounter* counter = nullptr;
  w.Build("Counter", engine::kVec3Zero,
          [&](engine::GameObject& o) { counter = &o.AddComponent<ModelCustomerCounter>(); });
  w.Frame();
  EXPECT_EQ(counter->Counter.Value(), "0");
  GoodsDefinition& tea = w.Goods("tea", 0, 1);
  w.Till(tea);
  caffe::CustomerCaffeSpawnPoint& door = w.Door({5.0f, 0.0f, 0.0f});
  w.Customer(door, 1);
  w.Customer(door, 1);
  w.Frame();
  EXPECT_EQ(counter->Counter.Value(), "2");
}

// A generic till with its cashier node, a 10-unit line and `cooldown` seconds of service.
struct GenericTill {
  explicit GenericTill(CafeWorld& w, float cooldown, bool sleepAllowed) {
    cashier = &w.Node("generic_cashier", 0);
    sleepGate = &w.Node("sleep_gate", sleepAllowed ? 1 : 0);
    engine::SplineContainer& line = w.Line(engine::kVec3Zero, {10.0f, 0.0f, 0.0f});
    looting::ModelLootableBatch& money = w.MoneyPile({0.0f, 0.0f, -2.0f});
    w.Build("GenericTill", engine::kVec3Zero, [&](engine::GameObject& o) {
      box = &o.AddComponent<ModelCashbox>();
      box->nodeCashier = engine::Handle<progression::ProgressionNode>(cashier);
      box->cashierSleepAllowed.node = engine::Handle<progression::ProgressionNode>(sleepGate);
      // A range of 1 to 1 lets the cashier sleep at gate level 1 and not at level 0, which is how
      // `sleepAllowed` reaches the till.
      box->cashierSleepAllowed.range.min = 1;
      box->cashierSleepAllowed.range.max = 1;
      box->nodeCashierUpgrade.levels = {CashboxLevel{cooldown}};
      box->queueSpline = engine::Handle<engine::SplineContainer>(&line);
      box->batch = engine::Handle<looting::ModelLootableBatch>(&money);
    });
  }
  // Set inside Build(). The world owns the till and the fixture owns both nodes, so this struct
  // must not be used after them.
  ModelCashbox* box = nullptr;
  progression::ProgressionNode* cashier = nullptr;
  progression::ProgressionNode* sleepGate = nullptr;
};

TEST_F(CustomerCommonTest, RunServiceNeedsMoreThanTheCooldown) {
  GenericTill till(w, 2.0f, false);
  EXPECT_FALSE(till.box->RunService(5.0f)) << "nobody serves";
  EXPECT_FALSE(till.box->IsWorking.Value());
  till.cashier->SetLevel(1, false);
  w.Frame();
  struct Case {
    float time;
    bool done;
  };
  // The time passed is the whole service so far, not a step: each call sets SellCooldown to time /
  // 2. At exactly 2.0 the share is 1 and service is not done; 2.01 gives 1.005, which shows that
  // the share is not clamped.
  for (const Case& c : std::vector<Case>{{1.0f, false}, {2.0f, false}, {2.01f, true}}) {
    EXPECT_EQ(till.box->RunService(c.time), c.done) << c.time;
    EXPECT_FLOAT_EQ(till.box->SellCooldown.Value(), c.time / 2.0f);
    EXPECT_TRUE(till.box->IsWorking.Value());
  }
}

TEST_F(CustomerCommonTest, HiredCashierSleepsAfterItsSpellAndTheDeskWakesIt) {
  GenericTill till(w, 1.0f, true);
  w.Frame();
  EXPECT_FALSE(till.box->HasCashier()) << "not hired";
  till.cashier->SetLevel(1, false);
  w.Frame();
  EXPECT_TRUE(till.box->CashierActive.Value());
  EXPECT_TRUE(till.box->HasCashier());
  // Nineteen seconds stay under the shortest spell of 20, and the next six seconds and two frames
  // pass the longest of 25. Nothing is checked in between, since the spell may end anywhere within
  // that stretch.
  w.Frames(19 * 60);
  EXPECT_TRUE(till.box->CashierActive.Value()) << "awake for at least 20 s";
  w.Frames(6 * 60 + 2);
  EXPECT_FALSE(till.box->CashierActive.Value()) << "asleep after at most 25 s";
  EXPECT_FALSE(till.box->HasCashier());
  int woken = 0;
  engine::Subscription onWake = till.box->CashierAwake.Subscribe([&] { ++woken; });
  till.box->ChannelTriggerCashier.Emit(
      triggers::SignalTrigger({}, {}, triggers::TriggerState::Enter));
  w.Frame();
  EXPECT_EQ(woken, 1);
  EXPECT_TRUE(till.box->CashierActive.Value());
  w.Frames(19 * 60);
  EXPECT_TRUE(till.box->CashierActive.Value()) << "a fresh spell";
}

TEST_F(CustomerCommonTest, CashierNeverSleepsWhenSleepIsNotAllowed) {
  GenericTill till(w, 1.0f, false);
  till.cashier->SetLevel(1, false);
  // Thirty seconds exceed the longest spell, 25, so a cashier able to sleep would have done so.
  w.Frames(30 * 60);
  EXPECT_TRUE(till.box->CashierActive.Value());
}

TEST_F(CustomerCommonTest, PlayerAtTheServingSpotServesAndIsToldOfTheCheckout) {
  GenericTill till(w, 1.0f, false);
  int checkouts = 0;
  engine::Subscription onCheckout = till.box->PlayerCheckout.Subscribe([&] { ++checkouts; });
  till.box->ChannelTriggerServe.Emit(
      triggers::SignalTrigger({}, {}, triggers::TriggerState::Enter));
  // Serving by the player takes effect at once, without a hired cashier and without a frame in
  // between; leaving the spot undoes it just as directly.
  EXPECT_TRUE(till.box->HasCashier());
  EXPECT_TRUE(till.box->RunService(1.5f));
  EXPECT_EQ(checkouts, 1);
  till.box->ChannelTriggerServe.Emit(triggers::SignalTrigger({}, {}, triggers::TriggerState::Exit));
  EXPECT_FALSE(till.box->HasCashier());
  EXPECT_FALSE(till.box->RunService(1.5f));
}

TEST_F(CustomerCommonTest, GenericDequeueRemovesOnlyTheCallerAtTheFront) {
  GenericTill till(w, 1.0f, false);
  GoodsDefinition& tea = w.Goods("tea", 0, 1);
  w.Till(tea);
  caffe::CustomerCaffeSpawnPoint& door = w.Door({12.0f, 0.0f, 0.0f});
  w.walk = false;
  caffe::ModelCustomerCaffe& a = w.Customer(door, 1);
  caffe::ModelCustomerCaffe& b = w.Customer(door, 1);
  till.box->Enqueue(a);
  till.box->Enqueue(b);
  EXPECT_TRUE(till.box->CanService(a));
  EXPECT_FALSE(till.box->CanService(b));
  EXPECT_FALSE(till.box->Dequeue(b));
  EXPECT_EQ(till.box->IndexOf(a), 0);
  // Places lie one unit apart along the line from its start, so the second in line stands at x =
  // 1.
  EXPECT_NEAR(glm::length(till.box->GetQueuePoint(b) - engine::Vec3{1.0f, 0.0f, 0.0f}), 0.0f,
              1e-4f);
  EXPECT_TRUE(till.box->Dequeue(a));
  EXPECT_EQ(till.box->IndexOf(b), 0);
  EXPECT_FALSE(till.box->Dequeue(a));
}

TEST_F(CustomerCommonTest, CollectPointPopLeavesAnythingButProductsOnThePile) {
  // A cost of 0 makes a bare ModelStackable and a cost above 0 a ModelStackableUpgradeable; the
  // collect point hands out just the latter.
  GoodsDefinition& plain = w.Goods("plain", 0);
  GoodsDefinition& product = w.Goods("product", 0, 3);
  stacking::ModelStackableBatch& pile = w.Pile(&product, 5, engine::kVec3Zero);
  CustomerCollectPoint* point = nullptr;
  w.Build("Shelf", engine::kVec3Zero, [&](engine::GameObject& o) {
    point = &o.AddComponent<CustomerCollectPoint>();
    point->batch = engine::Handle<stacking::ModelStackableBatch>(&pile);
  });
  EXPECT_EQ(point->Product(), &product);
  pile.Spawn(pile.AnchorTf());
  pile.Push(*plain.Spawn(*w.world), false);
  // The plain item lies on top, pushed after the product, so Pop() refuses it and does not reach
  // for the product underneath.
  EXPECT_EQ(point->Pop(), nullptr);
  EXPECT_EQ(pile.Amount.Value(), 2) << "the plain item stays on the pile";
  ASSERT_NE(pile.Pop(), nullptr);  // the character takes the plain one away
  conveyor::ModelStackableUpgradeable* taken = nullptr;
  EXPECT_TRUE(point->TryPop(taken));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Cost(), 3);
  EXPECT_EQ(pile.Amount.Value(), 0);
}

TEST_F(CustomerCommonTest, UnlockedGoodsStayUnlocked) {
  GoodsDefinition& jam = w.Goods("jam", 0);
  core::mvvm::ObservableData<int>* level = nullptr;
  progression::ProgressionNode& node = w.Node("jam_node", 0);
  EXPECT_FALSE(OrderVariantUnlocker::Unlocked(jam));
  // A building view model publishes the node's level for the unlocker to bind.
  w.Build("Shop", engine::kVec3Zero, [&](engine::GameObject& o) {
    auto& building = o.AddComponent<progression::ProgressionBuilding>();
    building.node = engine::Handle<progression::ProgressionNode>(&node);
    auto& unlocker = o.AddComponent<OrderVariantUnlocker>();
    unlocker.property = "NodeLevel";
    unlocker.definition = engine::Handle<GoodsDefinition>(&jam);
    level = building.NodeLevel();
  });
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(OrderVariantUnlocker::Unlocked(jam));
  node.SetLevel(1, false);
  EXPECT_TRUE(OrderVariantUnlocker::Unlocked(jam));
  // Dropping the level back to 0 does not lock the goods again: the unlock is remembered apart
  // from the level that caused it.
  node.SetLevel(0, false);
  EXPECT_TRUE(OrderVariantUnlocker::Unlocked(jam));
}

TEST_F(CustomerCommonTest, CleanerCleansTheNearerDirtySeatFirstWhileItsBoosterRuns) {
  // The far seat is built first, so taking seats in the order they were made would fail here; the
  // distances from the cleaner are 5 and 3.
  caffe::ModelSeatCaffe& far = w.Seat({5.0f, 0.0f, 0.0f});
  caffe::ModelSeatCaffe& near = w.Seat({0.0f, 0.0f, 3.0f});
  far.garbageBatch->Spawn(far.Anchor());
  near.garbageBatch->Spawn(near.Anchor());
  near.garbageBatch->Spawn(near.Anchor());
  boosters::BoosterDefinition booster;
  booster.Start(w.prefs, w.world.get());
  cleaners::ModelCaffeCleaner* cleaner = nullptr;
  engine::GameObject& parking = w.Build("Parking", {0.0f, 0.0f, -4.0f}, [](engine::GameObject&) {});
  engine::GameObject& body = w.Build("Cleaner", engine::kVec3Zero, [&](engine::GameObject& o) {
    cleaner = &o.AddComponent<cleaners::ModelCaffeCleaner>();
    cleaner->definition = engine::Handle<boosters::BoosterDefinition>(&booster);
    cleaner->parking = engine::Handle<engine::GameObject>(&parking);
  });
  w.Frames(5);
  EXPECT_FALSE(cleaner->Seat.Alive()) << "no booster, no cleaning";
  booster.AddSeconds(60.0f);
  w.Frame();
  ASSERT_TRUE(cleaner->Seat.Alive());
  EXPECT_EQ(cleaner->Seat.Get(), static_cast<ISeat*>(&near));
  w.Frames(3);
  EXPECT_EQ(near.garbageBatch->Amount.Value(), 2) << "out of reach";
  // Puts the cleaner within reach by hand. Two frames then clear two pieces, by the third IsDirty
  // is down, and by the fourth the far seat is chosen.
  body.Tf().SetPosition(near.Anchor().Position());
  w.Frames(2);
  EXPECT_EQ(near.garbageBatch->Amount.Value(), 0) << "one piece a frame";
  w.Frame();
  EXPECT_FALSE(near.IsDirty.Value());
  w.Frame();
  EXPECT_EQ(cleaner->Seat.Get(), static_cast<ISeat*>(&far));
  w.Frames(30);
}

}  // namespace
}  // namespace modules::customers
