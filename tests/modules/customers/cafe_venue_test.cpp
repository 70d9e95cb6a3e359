/*
 * Runs a whole cafe from its content fixture frame by frame and checks that no item or coin is
 * lost or made on the way. A subscription to the customer set counts visits and distinct
 * customers, while the loop restocks the counter and compares the bun total with the number of
 * instances after each frame. Once twelve visits are reached the spawner's node is shut and the
 * hall empties. The till, the tips, the pools and the tally are then compared with what was
 * counted along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/customers/customer_tally.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/modules_types.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "tests/modules/fixture_venue.h"

namespace modules::customers {
namespace {

using caffe::ModelCustomerCaffe;

// The cafe of the content fixture: a counter pile, a till with its cashier hired, a queue
// line, two tables, a door, a spawner whose node is bought and a cleaner; the test plays
// the character who keeps the counter stocked.
class CafeVenue : public modules::testing::FixtureVenue {
 public:
  explicit CafeVenue(engine::Prefs& prefs)
      : FixtureVenue(prefs, "cafe_customers", modules::RegisterModuleTypes) {}

  GoodsDefinition& Bun() { return *library->FindAsset<GoodsDefinition>("assets/bun.json").Get(); }
  std::size_t PooledBuns() {
    return core::pooling::PrefabPool<stacking::ModelStackable>::Instance(Bun().prefab).ReadyCount();
  }
  // Items in the customers' carts, landed or flying in.
  int InCarts() {
    int items = 0;
    for (const auto& handle : ModelCustomerCaffe::Set().List()) {
      if (const ModelCustomerStack* cart = handle->Cart()) {
        // Flying items are added to the landed ones because they have already left the counter's
        // amount; without them the per-frame balance would dip during a transfer.
        items += cart->Count() + static_cast<int>(cart->PendingItems());
      }
    }
    return items;
  }
};

TEST(CafeVenueTest, CustomersQueuePayEatTipAndGoHomeWithEveryItemAndCoinAccounted) {
  engine::MemoryPrefs prefs;
  CafeVenue venue(prefs);
  ASSERT_TRUE(venue.library->Ok()) << venue.library->Errors().front().ToString();
  auto& counter = venue.Get<stacking::ModelStackableBatch>("Counter");
  auto& till = venue.Get<looting::ModelLootableBatch>("TillMoney");
  auto& box = venue.Get<caffe::ModelCashboxCaffe>("Till");
  std::vector<caffe::ModelSeatCaffe*> seats = {&venue.Get<caffe::ModelSeatCaffe>("Seat1"),
                                               &venue.Get<caffe::ModelSeatCaffe>("Seat2")};
  auto* gate =
      venue.library->FindAsset<progression::ProgressionNode>("assets/spawn_gate.json").Get();
  auto* booster =
      venue.library->FindAsset<boosters::BoosterDefinition>("assets/cleaner_booster.json").Get();
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(booster, nullptr);
  // Far longer than the 300 simulated seconds the main loop may take, so the cleaner's booster
  // cannot run out during the test.
  booster->AddSeconds(100000.0f);
  ASSERT_EQ(box.batch->Capacity.Value(), 20);

  constexpr int kVisits = 12;
  int stocked = 0;
  int instances = 0;  // bun items that exist: on the counter, in carts or in their pool
  int peakQueue = 0;
  // Every customer joining the hall is one visit, a pooled one coming back included.
  int visits = 0;
  std::vector<engine::Handle<ModelCustomerCaffe>> live;
  std::vector<engine::Handle<ModelCustomerCaffe>> seen;
  engine::Subscription onHall = ModelCustomerCaffe::Set().Subscribe(
      [&](const std::vector<engine::Handle<ModelCustomerCaffe>>& now) {
        for (const auto& handle : now) {
          // An arrival is a handle missing from the previous list. A customer who left dropped out
          // of `live`, so its return from the pool counts as a new visit, while `seen` keeps it
          // and grows only with distinct instances.
          if (std::find(live.begin(), live.end(), handle) == live.end()) ++visits;
          if (std::find(seen.begin(), seen.end(), handle) == seen.end()) seen.push_back(handle);
        }
        live = now;
      });
  const auto items = [&] {
    return counter.Amount.Value() + venue.InCarts() + static_cast<int>(venue.PooledBuns());
  };
  const auto stock = [&] {
    // Must be read before the spawn: an empty pool means a new instance has to be made, while a
    // bun waiting there is reused and leaves the total unchanged.
    if (venue.PooledBuns() == 0) ++instances;
    auto* bun =
        dynamic_cast<conveyor::ModelStackableUpgradeable*>(counter.Spawn(counter.AnchorTf()));
    ASSERT_NE(bun, nullptr);
    bun->UpgradeBake1.SetValue(1.0f);  // a finished product, worth its full price
    ++stocked;
  };

  int frame = 0;
  for (; frame < 60 * 300; ++frame) {
    // The character keeps a few on the counter until enough customers have come in.
    if (visits >= kVisits) {
      gate->SetLevel(0, false);
    }
    // Restocking goes on after the gate closes while customers remain, since one still waiting for
    // buns could otherwise never finish its visit.
    if (counter.Amount.Value() < 3 && (visits < kVisits || ModelCustomerCaffe::Set().Count() > 0)) {
      stock();
    }
    venue.world->Frame(1.0f / 60.0f);
    peakQueue = std::max(peakQueue, static_cast<int>(box.CustomerQueue().size()));
    ASSERT_EQ(items(), instances) << "frame " << frame;
    if (visits >= kVisits && ModelCustomerCaffe::Set().Count() == 0) break;
  }
  ASSERT_EQ(ModelCustomerCaffe::Set().Count(), 0) << "every customer went home";
  EXPECT_GE(visits, kVisits);
  EXPECT_LT(seen.size(), static_cast<std::size_t>(visits)) << "customers came back from the pool";
  EXPECT_GE(peakQueue, 2) << "customers queued behind one another";
  const int taken = stocked - counter.Amount.Value();
  EXPECT_GT(taken, 0);
  // With the customers gone the carts are empty, so buns not on the counter must be in the pool.
  // If 8 instances exist and 3 lie on the counter, 5 are ready.
  EXPECT_EQ(static_cast<int>(venue.PooledBuns()), instances - counter.Amount.Value())
      << "every item taken was eaten and went back to its pool";
  // A bun costs 3 and tips 2: with 30 stocked and 3 left, 27 were taken, giving 81 in the till and
  // 54 on the tables.
  EXPECT_EQ(till.Amount.Value(), 3 * taken) << "the bills are the products' costs";
  int tips = 0;
  for (caffe::ModelSeatCaffe* seat : seats) tips += seat->tipsBatch->Amount.Value();
  EXPECT_EQ(tips, 2 * taken) << "each bun eaten leaves its tip";
  // The cleaner clears the last tables too.
  for (int i = 0; i < 600 && (seats[0]->Locked() || seats[1]->Locked()); ++i) {
    venue.world->Frame(1.0f / 60.0f);
  }
  for (caffe::ModelSeatCaffe* seat : seats) EXPECT_FALSE(seat->Locked());
  const auto* pool = &core::pooling::PrefabPool<ModelCustomerCaffe>::Instance(
      venue.Get<caffe::ServiceCustomerCaffeSpawner>("Spawner").prefab);
  EXPECT_EQ(pool->ReadyCount(), seen.size()) << "each customer is back in its pool";
  EXPECT_EQ(ICustomerTally::Sum(), (ICustomerTally::Totals{visits, box.Served()}))
      << "what the run reports";
}

}  // namespace
}  // namespace modules::customers
