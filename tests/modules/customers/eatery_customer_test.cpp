/*
 * Follows customers through an eatery built from content: they line up at a counter, collect what
 * they ordered, pay at the till, wait for a table, eat and go home. `EateryVenue` lets customers
 * in by switching the till node on and off, and the test stocks the counters by hand, so the
 * number of customers and soups is known. StepOf() names the state machine's current state, and
 * many tests record or wait for those names. Further tests cover the spawner: its cap on live
 * customers, the choice of goods, the order size and an empty menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/customer_collect_point.h"
#include "modules/customers/customer_status.h"
#include "modules/customers/customer_tally.h"
#include "modules/customers/eatery/model_customer_eatery.h"
#include "modules/customers/eatery/s_customer_eatery_states.h"
#include "modules/customers/eatery/service_customer_eatery_spawner.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_cashbox.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/modules_types.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "tests/modules/fixture_venue.h"

namespace modules::customers {
namespace {

using eatery::ModelCustomerEatery;

// The eatery of the content fixture: two pick-up counters that both offer soup (A first in
// the registry, then B), a till with its cashier hired and a money pile, two tables, a
// door, two showcases whose nodes are not bought, and a spawner whose till node is not
// bought either, so each test lets customers in itself. Its customers may order soup or
// pie, each once its menu node is bought; every one wants 2 items. The test plays the
// character who stocks the counters.
class EateryVenue : public modules::testing::FixtureVenue {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit EateryVenue(engine::Prefs& prefs)
      : FixtureVenue(prefs, "eatery_customers", modules::RegisterModuleTypes) {}

  // Callers pass the path and type of an asset that the fixture holds; the result is used as a
  // reference at once.
  template <class T>
  T& Asset(const char* path) {
    return *library->FindAsset<T>(path).Get();
  }
  GoodsDefinition& Soup() { return Asset<GoodsDefinition>("assets/soup.json"); }
  progression::ProgressionNode& TillNode() {
    return Asset<progression::ProgressionNode>("assets/till.json");
  }
  std::size_t PooledSoups() {
    return core::pooling::PrefabPool<stacking::ModelStackable>::Instance(Soup().prefab)
        .ReadyCount();
  }
  std::size_t PooledCustomers() {
    return core::pooling::PrefabPool<ModelCustomerEatery>::Instance(
               Get<eatery::ServiceCustomerEaterySpawner>("Spawner").prefab)
        .ReadyCount();
  }

  // One soup onto `pile`; `baked` ones carry their price, the others are worth nothing.
  void Stock(stacking::ModelStackableBatch& pile, bool baked = true) {
    // The cast holds only for a pile whose goods are upgradeable products. Without the bake value
    // the soup can be collected like any other but is worth 0 instead of 3.
    auto* soup = dynamic_cast<conveyor::ModelStackableUpgradeable*>(pile.Spawn(pile.AnchorTf()));
    ASSERT_NE(soup, nullptr);
    if (baked) soup->UpgradeBake1.SetValue(1.0f);
  }

  // Lets `count` customers in, one a frame, then closes the door again.
  std::vector<ModelCustomerEatery*> LetIn(int count) {
    // Turning the node on lets the spawner work. The live list is read after each frame, so
    // customers already in the hall count towards `count` too; a test that wants new ones must
    // first see the old ones gone.
    TillNode().SetLevel(1, false);
    std::vector<ModelCustomerEatery*> customers;
    // Gives up after 600 frames, or ten seconds, so the result may hold fewer than `count`.
    for (int frame = 0; frame < 600 && static_cast<int>(customers.size()) < count; ++frame) {
      world->Frame(kFrame);
      for (const auto& handle : ModelCustomerEatery::Set().List()) {
        ModelCustomerEatery* c = handle.Get();
        if (std::find(customers.begin(), customers.end(), c) == customers.end()) {
          customers.push_back(c);
        }
      }
    }
    // Without this the spawner would go on sending customers up to its cap and disturb the counts
    // that tests make.
    TillNode().SetLevel(0, false);
    return customers;
  }

  // Frames until `done` holds, at most `limit`; how many ran, or -1 when it never held.
  int RunUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int i = 0; i < limit; ++i) {
      // Called once before each frame and once more after the last. Several tests count or record
      // inside `done`, so calling it more often would spoil their figures.
      if (done()) return i;
      world->Frame(kFrame);
    }
    return done() ? limit : -1;
  }
};

// The step a customer is at, by the class of its state.
std::string StepOf(const ModelCustomerEatery& customer) {
  if (!customer.Fsm.Initialized()) return "none";
  const eatery::SCustomerEateryAbstract* state = &customer.Fsm.State();
  using namespace eatery;
  // The returned names are the class names without their common prefix; the first test joins the
  // two again and compares them with StateName().
  if (dynamic_cast<const SCustomerEateryCollect*>(state)) return "Collect";
  if (dynamic_cast<const SCustomerEateryCollectDelay*>(state)) return "CollectDelay";
  if (dynamic_cast<const SCustomerEateryCheckout*>(state)) return "Checkout";
  if (dynamic_cast<const SCustomerEateryWaitSeat*>(state)) return "WaitSeat";
  if (dynamic_cast<const SCustomerEateryWalkToSeat*>(state)) return "WalkToSeat";
  if (dynamic_cast<const SCustomerEateryEat*>(state)) return "Eat";
  if (dynamic_cast<const SCustomerEateryExit*>(state)) return "Exit";
  return "other";
}

bool Queued(const CustomerCollectPoint& point, const ModelCustomerEatery& customer) {
  return point.IndexOf(customer) >= 0;
}

// The venue with soup on the menu.
class EateryCustomerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(venue.library->Ok()) << venue.library->Errors().front().ToString();
    // Soup has to be unlocked before the first arrival, since the spawner sends nobody while
    // nothing is on the menu. Pie stays locked, so orders are for soup until a test unlocks it.
    venue.Asset<progression::ProgressionNode>("assets/soup_menu.json").SetLevel(1, false);
  }

  engine::MemoryPrefs prefs;
  // Declared after `prefs`, which it uses, and before the references, which are looked up in it as
  // the fixture is constructed.
  EateryVenue venue{prefs};
  stacking::ModelStackableBatch& pileA = venue.Get<stacking::ModelStackableBatch>("PickupA");
  stacking::ModelStackableBatch& pileB = venue.Get<stacking::ModelStackableBatch>("PickupB");
  // Found under the same name as `pileA`: the pile and the collect point are separate components,
  // so one can be destroyed without the other.
  CustomerCollectPoint& pickupA = venue.Get<CustomerCollectPoint>("PickupA");
  CustomerCollectPoint& pickupB = venue.Get<CustomerCollectPoint>("PickupB");
  ModelCashbox& till = venue.Get<ModelCashbox>("Till");
  looting::ModelLootableBatch& money = venue.Get<looting::ModelLootableBatch>("TillMoney");
};

TEST_F(EateryCustomerTest, ACustomerCollectsPaysOnceEatsAndGoesBackToThePool) {
  venue.Stock(pileB);
  venue.Stock(pileB);
  const std::vector<ModelCustomerEatery*> arrived = venue.LetIn(1);
  ASSERT_EQ(arrived.size(), 1u);
  // The reference stays good after the visit, since a customer goes back to its pool rather than
  // being destroyed; the checks at the end rely on it.
  ModelCustomerEatery& customer = *arrived.front();
  EXPECT_EQ(customer.Order.Get(), &venue.Soup());
  EXPECT_EQ(customer.Demand, 2);

  std::vector<std::string> road;
  int delayFrom = -1;
  int delayTo = -1;
  int paidAt = -1;
  int frame = 0;
  for (; frame < 60 * 60 && ModelCustomerEatery::Set().Contains(engine::Handle(customer));
       ++frame) {
    const std::string step = StepOf(customer);
    ASSERT_EQ(ICustomerStatus::Set().Count(), 1u);
    EXPECT_EQ(ICustomerStatus::Set().List().front().Get()->StateName(), "SCustomerEatery" + step)
        << "what the venue's watchers read";
    // Only changes are noted, so a step lasting many frames appears once in the road and its start
    // frame is kept.
    if (road.empty() || road.back() != step) {
      road.push_back(step);
      if (step == "CollectDelay") delayFrom = frame;
      if (step == "Checkout") delayTo = frame;
    }
    if (step == "Collect") {
      EXPECT_TRUE(Queued(pickupB, customer)) << "the later counter offering soup";
      EXPECT_FALSE(Queued(pickupA, customer));
    }
    if (step == "CollectDelay") {
      EXPECT_TRUE(Queued(pickupB, customer)) << "it stays in line while it waits";
      EXPECT_EQ(customer.Demand, 0);
    }
    if (paidAt < 0 && money.Amount.Value() > 0) paidAt = frame;
    venue.world->Frame(EateryVenue::kFrame);
  }
  ASSERT_FALSE(ModelCustomerEatery::Set().Contains(engine::Handle(customer)))
      << "still at " << StepOf(customer) << " after " << frame << " frames";

  const std::vector<std::string> expected = {"Collect",    "CollectDelay", "Checkout", "WaitSeat",
                                             "WalkToSeat", "Eat",          "Exit"};
  EXPECT_EQ(road, expected);
  // The delay is measured from the first frame seen in CollectDelay to the first in Checkout; 60
  // frames are one second, with two frames of slack.
  EXPECT_NEAR(delayTo - delayFrom, 60, 2) << "one second at the counter after the last item";
  EXPECT_GT(paidAt, delayTo) << "paid at the till, after collecting";
  // Two baked soups at 3 each make 6; a second payment would show as 12.
  EXPECT_EQ(money.Amount.Value(), 6) << "the bill is the two soups' price, paid once";
  EXPECT_EQ(till.Served(), 1);
  EXPECT_EQ(ICustomerTally::Sum(), (ICustomerTally::Totals{1, 1})) << "what the run reports";
  EXPECT_EQ(till.CustomerQueue().size(), 0u);
  EXPECT_EQ(pickupB.CustomerQueue().size(), 0u);
  EXPECT_EQ(pileB.Amount.Value(), 0);
  int tips = 0;
  for (const char* seat : {"Seat1", "Seat2"}) {
    tips += venue.Get<caffe::ModelSeatCaffe>(seat).tipsBatch->Amount.Value();
  }
  EXPECT_EQ(tips, 4) << "two soups eaten, 2 of tips each";
  EXPECT_EQ(venue.PooledSoups(), 2u) << "both soups were eaten and went back to their pool";
  EXPECT_EQ(venue.PooledCustomers(), 1u);
  EXPECT_EQ(customer.Cart()->Count(), 0);
}

TEST_F(EateryCustomerTest, ADemandOfTwoAtAPileOfOneWaitsAtTheFrontForTheSecondItem) {
  venue.Stock(pileB);
  ModelCustomerEatery& customer = *venue.LetIn(1).front();
  EXPECT_EQ(customer.OrderLabel.Value(), "2") << "its bubble counts what it wants";
  // Waits for the first soup to be taken, which empties the pile with one still owed.
  ASSERT_GE(venue.RunUntil([&] { return customer.Demand == 1; }), 0);
  EXPECT_EQ(customer.OrderLabel.Value(), "1");
  EXPECT_EQ(pileB.Amount.Value(), 0);
  // Five seconds on, it still stands first in line with one item, wanting one more.
  for (int i = 0; i < 300; ++i) venue.world->Frame(EateryVenue::kFrame);
  EXPECT_EQ(StepOf(customer), "Collect");
  EXPECT_EQ(pickupB.IndexOf(customer), 0);
  EXPECT_EQ(customer.Demand, 1);
  EXPECT_EQ(customer.Cart()->Count(), 1);

  venue.Stock(pileB);
  // Ten frames at most, so a customer that looked at the pile only now and then would fail.
  ASSERT_GE(venue.RunUntil([&] { return StepOf(customer) == "CollectDelay"; }, 10), 0)
      << "the second item is taken as soon as it lies there";
  EXPECT_EQ(customer.Demand, 0);
  EXPECT_FALSE(customer.OrderVisible.Value()) << "nothing left to ask for";
  const int waited = venue.RunUntil([&] { return StepOf(customer) == "Checkout"; }, 120);
  EXPECT_NEAR(waited, 60, 2);
  EXPECT_EQ(pickupB.IndexOf(customer), -1) << "it left the counter's line for the till's";
  EXPECT_EQ(till.IndexOf(customer), 0);
}

TEST_F(EateryCustomerTest, ACustomerWhoseItemsAreWorthNothingLeavesWithoutPayingAndReturnsThem) {
  // Unbaked soups add nothing to the bill, and a bill of 0 sends the customer from the counter
  // straight to the exit.
  venue.Stock(pileB, false);
  venue.Stock(pileB, false);
  ModelCustomerEatery& customer = *venue.LetIn(1).front();
  std::vector<std::string> road;
  // The predicate also keeps the record, noting each new step before it tests whether the customer
  // has left the live set.
  const int frames = venue.RunUntil([&] {
    const std::string step = StepOf(customer);
    if (road.empty() || road.back() != step) road.push_back(step);
    return !ModelCustomerEatery::Set().Contains(engine::Handle(customer));
  });
  ASSERT_GE(frames, 0) << "still at " << StepOf(customer);
  EXPECT_EQ(road, (std::vector<std::string>{"Collect", "CollectDelay", "Exit"}))
      << "straight out from the counter: no till, no table";
  EXPECT_EQ(money.Amount.Value(), 0);
  EXPECT_EQ(till.Served(), 0);
  EXPECT_EQ(till.CustomerQueue().size(), 0u);
  for (const char* seat : {"Seat1", "Seat2"}) {
    EXPECT_FALSE(venue.Get<caffe::ModelSeatCaffe>(seat).Locked()) << "no table was taken";
  }
  EXPECT_EQ(venue.PooledSoups(), 2u) << "the soups went back to their pool with the customer";
  EXPECT_EQ(customer.Cart()->Count(), 0);
  EXPECT_EQ(venue.PooledCustomers(), 1u);
}

TEST(EateryCapTest, TheCapIsMinCustomersPlusHalfACustomerPerOpenShowcaseRoundedUp) {
  eatery::ServiceCustomerEaterySpawner spawner;
  const struct {
    int showcases;
    int cap;
  } cases[] = {{0, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 4}};
  // The cap is 2 + showcases / 2 rounded up: 1 gives 2.5 and so 3, 2 gives exactly 3, 3 gives 3.5
  // and so 4. The spawner stands alone here with its default settings, outside the venue.
  for (const auto& c : cases) EXPECT_EQ(spawner.Cap(c.showcases), c.cap) << c.showcases;
}

TEST_F(EateryCustomerTest, LiveCustomersStayAtTheCapThatOpenShowcasesRaise) {
  auto& spawner = venue.Get<eatery::ServiceCustomerEaterySpawner>("Spawner");
  auto& showcaseA = venue.Asset<progression::ProgressionNode>("assets/showcase_a.json");
  auto& showcaseB = venue.Asset<progression::ProgressionNode>("assets/showcase_b.json");
  // Nothing is stocked: whoever comes waits at the counter, so the hall fills to its cap.
  venue.TillNode().SetLevel(1, false);
  const auto liveAfter = [&](int seconds) {
    for (int i = 0; i < 60 * seconds; ++i) venue.world->Frame(EateryVenue::kFrame);
    return ModelCustomerEatery::Set().Count();
  };
  EXPECT_EQ(liveAfter(10), 2) << "no showcase open: minCustomers";
  EXPECT_EQ(spawner.Spawned(), 2) << "the timer stands still at the cap";

  showcaseA.SetLevel(1, false);
  EXPECT_EQ(liveAfter(5), 3) << "one showcase open: half a customer more, rounded up";
  showcaseB.SetLevel(1, false);
  EXPECT_EQ(liveAfter(5), 3) << "two open: exactly one more";
  EXPECT_EQ(spawner.Spawned(), 3);

  // A closed showcase (its object switched off) no longer counts, even with its node bought.
  venue.world->Find("ShowcaseA")->SetActive(false);
  venue.world->Find("ShowcaseB")->SetActive(false);
  // Two soups serve exactly one customer, whose demand is 2. With the cap back at 2 and three in
  // the hall, that one's leaving brings the count down to the cap and nobody new is let in.
  venue.Stock(pileB);
  venue.Stock(pileB);
  EXPECT_EQ(liveAfter(20), 2) << "the one who was served left and was not replaced";
  EXPECT_EQ(spawner.Spawned(), 3);
}

TEST_F(EateryCustomerTest, ACounterTakenDownReleasesItsLineToTheCounterThatStillOffersTheKind) {
  const std::vector<ModelCustomerEatery*> customers = venue.LetIn(2);
  ASSERT_EQ(customers.size(), 2u);
  ASSERT_GE(venue.RunUntil([&] { return pickupB.CustomerQueue().size() == 2; }), 0);

  venue.world->Destroy(pickupB);  // the counter is rebuilt elsewhere, its pile stays
  venue.world->Frame(EateryVenue::kFrame);
  venue.world->Frame(EateryVenue::kFrame);
  for (ModelCustomerEatery* customer : customers) {
    EXPECT_EQ(StepOf(*customer), "Collect");
    EXPECT_TRUE(Queued(pickupA, *customer)) << "it looked again and found the other counter";
  }
  // Four soups are two for each customer, so the pile ends empty and each bill is 2 × 3 = 6.
  for (int i = 0; i < 4; ++i) venue.Stock(pileA);
  ASSERT_GE(venue.RunUntil([&] {
    return StepOf(*customers[0]) == "Checkout" && StepOf(*customers[1]) == "Checkout";
  }),
            0);
  EXPECT_EQ(pileA.Amount.Value(), 0);
  EXPECT_EQ(pickupA.CustomerQueue().size(), 0u);
  for (ModelCustomerEatery* customer : customers) EXPECT_EQ(customer->CheckSum, 6);
}

TEST_F(EateryCustomerTest, ATillRebuiltTakesTheOldLineInOrderAndServesItOneByOne) {
  auto& cashier = venue.Asset<progression::ProgressionNode>("assets/cashier.json");
  cashier.SetLevel(0, false);  // nobody serves: the line builds up
  for (int i = 0; i < 4; ++i) venue.Stock(pileB);
  const std::vector<ModelCustomerEatery*> customers = venue.LetIn(2);
  ASSERT_EQ(customers.size(), 2u);
  ASSERT_GE(venue.RunUntil([&] { return till.CustomerQueue().size() == 2; }), 0);
  // Taken from the queue and not from `customers[0]`, as the order of arrival need not be the
  // order of the line.
  const ModelCustomerEatery* first =
      dynamic_cast<ModelCustomerEatery*>(till.CustomerQueue()[0].Get());

  // The till is taken down and built again with the same configuration.
  engine::GameObject& place = *venue.world->Find("Till");
  engine::GameObject& next = venue.world->CreateObject("TillAgain");
  next.SetActive(false);
  next.Tf().SetPosition(place.Tf().Position());
  ModelCashbox& rebuilt = next.AddComponent<ModelCashbox>();
  // Copied while the old till still exists. After DestroyImmediate() the fixture's `till` refers
  // to a destroyed object, so the checks below use `rebuilt`.
  rebuilt.node = till.node;
  rebuilt.nodeCashier = till.nodeCashier;
  rebuilt.nodeCashierUpgrade = till.nodeCashierUpgrade;
  rebuilt.queueSpline = till.queueSpline;
  rebuilt.batch = till.batch;
  // The old till goes before the new one is switched on, and no frame runs in between, so the two
  // never work side by side.
  venue.world->DestroyImmediate(place);
  next.SetActive(true);
  venue.world->Frame(EateryVenue::kFrame);

  ASSERT_EQ(rebuilt.CustomerQueue().size(), 2u) << "both joined the new till's line";
  EXPECT_EQ(rebuilt.IndexOf(*first), 0) << "in the order they stood";
  cashier.SetLevel(1, false);
  std::vector<const ModelCustomerEatery*> paidOrder;
  std::vector<int> paidAt;
  int frame = 0;
  const int frames = venue.RunUntil([&] {
    for (ModelCustomerEatery* customer : customers) {
      // Leaving Checkout is taken as the moment of payment; `frame` goes up once per call, so the
      // two entries in `paidAt` can be compared in frames.
      const bool waiting = StepOf(*customer) == "Checkout";
      const bool known = std::find(paidOrder.begin(), paidOrder.end(), customer) != paidOrder.end();
      if (!waiting && !known) {
        paidOrder.push_back(customer);
        paidAt.push_back(frame);
      }
    }
    ++frame;
    return paidOrder.size() == 2;
  });
  ASSERT_GE(frames, 0);
  EXPECT_EQ(paidOrder.front(), first);
  EXPECT_GE(paidAt[1] - paidAt[0], 60) << "the second is served after the first, for a second";
  EXPECT_EQ(rebuilt.Served(), 2);
  EXPECT_EQ(money.Amount.Value(), 12) << "each paid its bill once";
}

TEST_F(EateryCustomerTest, TheTillsClockRunsOnlyWhileTheCustomerStandsAtItsPlace) {
  venue.Stock(pileB);
  venue.Stock(pileB);
  ModelCustomerEatery& customer = *venue.LetIn(1).front();
  ASSERT_GE(venue.RunUntil([&] { return StepOf(customer) == "Checkout"; }), 0);
  int walking = 0;
  int standing = 0;
  const int frames = venue.RunUntil([&] {
    const auto* checkout =
        dynamic_cast<const eatery::SCustomerEateryCheckout*>(&customer.Fsm.State());
    if (checkout == nullptr) return true;
    // Splits the frames of the till step into those on the way and those in place; only the second
    // sort may move the clock.
    if (customer.Arrived(till.GetQueuePoint(customer))) {
      ++standing;
    } else {
      ++walking;
      EXPECT_EQ(checkout->Progress, 0.0f) << "the clock stands still on the way";
    }
    return false;
  });
  ASSERT_GE(frames, 0);
  EXPECT_GT(walking, 60) << "the walk from the counter to the till takes a while";
  // The service time must exceed one second, not just reach it: 60 frames come to the limit and
  // the 61st passes it.
  EXPECT_NEAR(standing, 61, 2) << "paid once the service time is past one second at the till";
  EXPECT_EQ(money.Amount.Value(), 6);
}

// Sends in one customer after another, each sent home at once, and tells what they ordered.
std::vector<const GoodsDefinition*> Orders(EateryVenue& venue, int count) {
  std::vector<const GoodsDefinition*> orders;
  for (int i = 0; i < count; ++i) {
    const std::vector<ModelCustomerEatery*> in = venue.LetIn(1);
    // A list shorter than `count` tells the caller that nobody came; both uses below assert the
    // size.
    if (in.empty()) break;
    // The order is read before Unload() sends the customer away. Unloading matters for the next
    // round as well: LetIn() counts whoever is in the hall and would return the same customer
    // again.
    orders.push_back(in.front()->Order.Get());
    for (ModelCustomerEatery* customer : in) customer->Unload();
  }
  return orders;
}

TEST_F(EateryCustomerTest, CustomersOrderOnlyUnlockedKinds) {
  GoodsDefinition& soup = venue.Soup();
  GoodsDefinition& pie = venue.Asset<GoodsDefinition>("assets/pie.json");
  const std::vector<const GoodsDefinition*> before = Orders(venue, 10);
  ASSERT_EQ(before.size(), 10u);
  EXPECT_EQ(std::count(before.begin(), before.end(), &soup), 10) << "pie is not on the menu yet";

  venue.Asset<progression::ProgressionNode>("assets/pie_menu.json").SetLevel(1, false);
  // Thirty arrivals give both kinds room to turn up; the sum below shows that nothing else was
  // ordered.
  const std::vector<const GoodsDefinition*> after = Orders(venue, 30);
  ASSERT_EQ(after.size(), 30u);
  EXPECT_GT(std::count(after.begin(), after.end(), &pie), 0);
  EXPECT_GT(std::count(after.begin(), after.end(), &soup), 0);
  EXPECT_EQ(
      std::count(after.begin(), after.end(), &pie) + std::count(after.begin(), after.end(), &soup),
      30);
}

TEST_F(EateryCustomerTest, TheOrderSizeFollowsTheEnabledSeatsClampedToTheTable) {
  auto& spawner = venue.Get<eatery::ServiceCustomerEaterySpawner>("Spawner");
  spawner.demandBySeats = {{1, 2}, {2, 3}, {3, 4}};
  // The seats are switched before the customer enters, as the order size is fixed on arrival.
  const auto seated = [&](bool first, bool second) {
    venue.world->Find("Seat1")->SetActive(first);
    venue.world->Find("Seat2")->SetActive(second);
  };
  // The number of active seats picks the row, and each range holds one value because its upper end
  // is left out. No seat takes row 0 and orders 1, two seats take row 2 and order 3, and two seats
  // with only two rows take the last, {4, 5}, and order 4.
  const struct {
    bool seat1;
    bool seat2;
    std::vector<core::utils::IntRange> table;
    int demand;
  } cases[] = {
      {false, false, {{1, 2}, {2, 3}, {3, 4}}, 1},
      {true, false, {{1, 2}, {2, 3}, {3, 4}}, 2},
      {true, true, {{1, 2}, {2, 3}, {3, 4}}, 3},
      {true, true, {{1, 2}, {4, 5}}, 4},  // more seats than rows: the last row
  };
  for (const auto& c : cases) {
    seated(c.seat1, c.seat2);
    spawner.demandBySeats = c.table;
    const std::vector<ModelCustomerEatery*> in = venue.LetIn(1);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in.front()->Demand, c.demand) << c.seat1 << c.seat2 << " rows " << c.table.size();
    // Clears the hall, or the next LetIn() would return this customer with its old demand.
    in.front()->Unload();
  }
}

TEST(EateryMenuTest, WithNothingUnlockedNobodyComesAndTheFirstComesAsSoonAsAKindIs) {
  // Built by hand instead of through EateryCustomerTest, whose SetUp() unlocks soup; here nothing
  // may be on the menu.
  engine::MemoryPrefs prefs;
  EateryVenue venue(prefs);
  ASSERT_TRUE(venue.library->Ok());
  venue.TillNode().SetLevel(1, false);
  for (int i = 0; i < 600; ++i) venue.world->Frame(EateryVenue::kFrame);
  EXPECT_EQ(ModelCustomerEatery::Set().Count(), 0);
  EXPECT_EQ(venue.Get<eatery::ServiceCustomerEaterySpawner>("Spawner").Spawned(), 0);

  venue.Asset<progression::ProgressionNode>("assets/pie_menu.json").SetLevel(1, false);
  // One frame is enough: the wait ran out long ago, and the spawner has been retrying since.
  venue.world->Frame(EateryVenue::kFrame);
  ASSERT_EQ(ModelCustomerEatery::Set().Count(), 1) << "the attempt was repeated every frame";
  EXPECT_EQ(ModelCustomerEatery::Set().List().front()->Order.Get(),
            &venue.Asset<GoodsDefinition>("assets/pie.json"));
}

}  // namespace
}  // namespace modules::customers
