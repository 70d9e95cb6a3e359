#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "app/sim_stats.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/model_loot_pile.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/service_quest_queue.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "tests/modules/quest_queue/quest_event_recorder.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;
using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;
using modules::looting::ModelLootableBatch;

// The shipped cafe played headless by the bot, as `bistro sim --bot` plays it: the first
// minutes of a fresh save must open the hall, bring customers to the till and turn their
// payments into money in the balance.
class CafeBotPlayTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr double kPlaySeconds = 150.0;

  void SetUp() override {
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (dir / "save.db").string();
    options.seed = 7;
    options.venue = 0;
    engine::Log::ResetCounts();
    host = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(host->Start(errors)) << (errors.empty() ? "" : errors.front());
    // The boot, the loader, the venue and its prewarm, until the venue is ready.
    for (int frame = 0; frame < 3600 && !VenueReady(); ++frame) host->Frame(kFrame);
    ASSERT_TRUE(VenueReady());
  }
  void TearDown() override { host.reset(); }

  static bool VenueReady() {
    const auto* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
    return manager != nullptr && manager->Ready.Value();
  }

  modules::progression::ProgressionNode* Node(const std::string& name) const {
    for (const auto& asset : host->Library()->Assets()) {
      auto* node = dynamic_cast<modules::progression::ProgressionNode*>(asset.Get());
      if (node != nullptr && node->analyticsName == name) return node;
    }
    return nullptr;
  }

  struct Emptying {
    int binned = 0;  // items thrown in the bin
    int given = 0;   // buns put in its hands
    int held = 0;    // items in hand at the end
  };
  // The bot's hands full of buns and the counter full of them, with nobody about to take
  // any (the customers of the prewarm sent home), the tables dirty or clean: what it has
  // done with the buns after `seconds`.
  Emptying HandsFullOfBuns(bool dirtyTables, double seconds) {
    engine::World& world = host->World();
    Node("Hall")->SetLevel(1, false);
    host->Frame(kFrame);
    using modules::customers::caffe::ModelSeatCaffe;
    using modules::customers::caffe::ServiceCustomerCaffeSpawner;
    ServiceCustomerCaffeSpawner::Container().Resolve(false).Get()->SetEnabled(false);
    using modules::customers::caffe::ModelCustomerCaffe;
    while (ModelCustomerCaffe::Set().Count() > 0) {
      ModelCustomerCaffe::Set().List().front().Get()->Unload();
    }
    for (const auto& handle : ModelSeatCaffe::Set().List()) {
      auto& garbage = *handle.Get()->garbageBatch.Get();
      while (modules::stacking::ModelStackable* item = garbage.Pop()) item->Remove();
    }
    auto& counter =
        *world.Find("Counter/Pile")->GetComponent<modules::stacking::ModelStackableBatch>();
    auto& carried = *world.Find("Player/Stack")->GetComponent<modules::stacking::ModelStack>();
    modules::stacking::StackableDefinition* bun = counter.definition.Get();
    while (counter.FreeSlots() > 0) counter.Push(*bun->Spawn(world), false);
    Emptying result;
    while (!carried.Full() && result.given < 100) {
      carried.Append(*bun->Spawn(world));
      ++result.given;
    }
    host->Frame(kFrame);
    EXPECT_GT(ModelSeatCaffe::Set().Count(), 0u) << "the hall has tables";
    for (const auto& handle : ModelSeatCaffe::Set().List()) {
      ModelSeatCaffe& seat = *handle.Get();
      if (dirtyTables) seat.garbageBatch.Get()->Spawn(seat.Anchor());
      EXPECT_EQ(seat.IsDirty.Value(), dirtyTables);
    }
    auto* bin = world.Find("Dining/Bin")->GetComponent<modules::stacking::ModelStackableRecycler>();
    const engine::Subscription count = bin->OnRecycle.Subscribe([&] { ++result.binned; });
    Bot bot;
    const double start = world.Time().time;
    while (world.Time().time - start < seconds) {
      bot.BeforeFrame(world);
      host->Frame(kFrame);
    }
    result.held = carried.Count();
    return result;
  }

  const test_support::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  std::unique_ptr<GameHost> host;
};

TEST_F(CafeBotPlayTest, CustomersPayAtTheTillAndTheirMoneyReachesTheBalance) {
  engine::World& world = host->World();
  engine::GameObject& holder = world.CreateObject("Stats");
  SimStats& stats = holder.AddComponent<SimStats>();
  engine::GameObject* tillObject = world.Find("Counter/Money");
  ASSERT_NE(tillObject, nullptr);
  auto* till = tillObject->GetComponent<ModelLootableBatch>();
  ASSERT_NE(till, nullptr);

  engine::GameObject* welcomeObject = world.Find("WelcomeMoney");
  ASSERT_NE(welcomeObject, nullptr);
  auto* welcome = welcomeObject->GetComponent<modules::looting::ModelLootPile>();
  ASSERT_NE(welcome, nullptr);
  const int welcomeMoney = welcome->count;

  Bot bot;
  int payments = 0;
  int lastAmount = till->Amount.Value();
  const double start = world.Time().time;
  while (world.Time().time - start < kPlaySeconds) {
    bot.BeforeFrame(world);
    host->Frame(kFrame);
    // A payment lands in one frame; a sweep empties the pile.
    const int amount = till->Amount.Value();
    if (amount > lastAmount) ++payments;
    lastAmount = amount;
  }

  const auto* hall = Node("Hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->Level().Value(), 1) << "the welcome money opens the hall";
  EXPECT_GE(payments, 3) << "customers paid at the till";
  std::int64_t swept = 0;
  for (const auto& [name, amount] : stats.MoneyCollected()) swept += amount;
  EXPECT_GT(swept, welcomeMoney) << "customers' money swept from the piles reached the balance";
  EXPECT_GT(bot.Decisions(), 0);
  EXPECT_EQ(engine::Log::GetCounts().errors, 0);
}

// The bot follows the tutorial: the first quests (sweep, open, take, fill, serve, sweep)
// complete in order, each reported once with its step, and the current one's panel shows.
TEST_F(CafeBotPlayTest, TheBotFollowsTheFirstQuestsInOrder) {
  engine::World& world = host->World();
  auto& recorder = world.CreateObject("Quests heard")
                       .AddComponent<modules::quest_queue::testing::QuestEventRecorder>();
  Bot bot;
  const double start = world.Time().time;
  while (world.Time().time - start < kPlaySeconds) {
    bot.BeforeFrame(world);
    host->Frame(kFrame);
  }
  const auto* queue = modules::quest_queue::ServiceQuestQueue::Container().Resolve(true).Get();
  ASSERT_NE(queue, nullptr);
  ASSERT_GE(recorder.heard.size(), 6u);
  for (std::size_t i = 0; i < recorder.heard.size(); ++i) {
    EXPECT_EQ(recorder.heard[i].scene, 0);
    EXPECT_EQ(recorder.heard[i].step, static_cast<int>(i) + 1);
    EXPECT_EQ(recorder.heard[i].name, queue->Quests()[i]->Owner().Name());
    EXPECT_FALSE(queue->Quests()[i]->Visible.Value());
  }
  EXPECT_EQ(queue->QuestProgress(), static_cast<int>(recorder.heard.size()));
  ASSERT_NE(queue->Current(), nullptr);
  EXPECT_TRUE(queue->Current()->Visible.Value());
  EXPECT_EQ(engine::Log::GetCounts().errors, 0);
}

// Nobody plays: two hired workers alone keep the counter stocked from the shelf.
TEST_F(CafeBotPlayTest, HiredWorkersStockTheCounterFromTheShelf) {
  engine::World& world = host->World();
  auto* hall = Node("Hall");
  auto* workers = Node("Workers");
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(workers, nullptr);
  hall->SetLevel(1, false);
  workers->SetLevel(2, false);
  host->Frame(kFrame);
  using modules::stacking::ModelStackWorker;
  EXPECT_EQ(ModelStackWorker::Set().Count(), 2);

  engine::GameObject* pileObject = world.Find("Counter/Pile");
  ASSERT_NE(pileObject, nullptr);
  auto& counter = *pileObject->GetComponent<modules::stacking::ModelStackableBatch>();
  auto& carried = *world.Find("Player/Stack")->GetComponent<modules::stacking::ModelStack>();
  ASSERT_EQ(counter.Amount.Value(), 0);
  int arrivals = 0;
  int last = 0;
  const double start = world.Time().time;
  while (world.Time().time - start < 90.0) {
    host->Frame(kFrame);
    if (counter.Amount.Value() > last) arrivals += counter.Amount.Value() - last;
    last = counter.Amount.Value();
    ASSERT_EQ(carried.Count(), 0) << "the player stays out of it";
  }
  EXPECT_GE(arrivals, 6) << "buns came to the counter";
  EXPECT_LE(counter.Amount.Value(), counter.Capacity.Value());
  EXPECT_EQ(engine::Log::GetCounts().errors, 0);
}

// Goods a full counter refuses cannot be put down anywhere else: while the tables wait for
// their garbage to be taken, the hands that must take it are emptied in the bin; otherwise
// the goods wait in hand for room on the counter.
TEST_F(CafeBotPlayTest, GoodsAFullCounterRefusesGoInTheBinWhenTheTablesWaitForClearing) {
  const Emptying done = HandsFullOfBuns(true, 30.0);
  ASSERT_GT(done.given, 0);
  EXPECT_GT(done.binned, 0);
}

TEST_F(CafeBotPlayTest, GoodsAFullCounterRefusesWaitInHandWhileTheTablesAreClean) {
  const Emptying done = HandsFullOfBuns(false, 30.0);
  ASSERT_GT(done.given, 0);
  EXPECT_EQ(done.binned, 0);
  EXPECT_EQ(done.held, done.given);
}

}  // namespace
}  // namespace bistro::app
