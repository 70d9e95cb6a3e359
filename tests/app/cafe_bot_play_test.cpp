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
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/model_loot_pile.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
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

}  // namespace
}  // namespace bistro::app
