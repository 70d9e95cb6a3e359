/*
 * Drives a DebugOverlayModel over a small looting world and checks what its cheats change: the
 * currency balance, node levels, booster time and the time scale. The fixture builds and loads
 * three nodes, then each of its tests makes its own model from the world and an asset list.
 * Results are read back through the model and also straight from the nodes and the inventory,
 * which shows that the cheats act on the live objects. The last test uses a bare world to pin down
 * the answers when there is no inventory.
 */
#include "render/debug_overlay_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modules/boosters/definitions/booster_definition.h"
#include "modules/progression/nodes/progression_node.h"
#include "tests/modules/looting/looting_fixture.h"

namespace render {
namespace {

using modules::looting::LootableDefinition;
using modules::looting::LootEntry;
using modules::progression::NodeLevelInfo;
using modules::progression::ProgressionNode;

// An inventory with one currency and three nodes: a cheap one, a dear one and one locked
// behind the dear one.
class DebugOverlayModelTest : public ::testing::Test {
 protected:
  // The prices are 30 then 60 for cheap, 50 for dear and 1 for locked. The parent link is set
  // before anything loads, and dear loads ahead of locked, so a child finds its parent already
  // loaded.
  DebugOverlayModelTest() {
    cheap = MakeNode("cheap", {30, 60});
    dear = MakeNode("dear", {50});
    locked = MakeNode("locked", {1});
    locked->parent = engine::Handle<ProgressionNode>(dear.get());
    for (ProgressionNode* n : {dear.get(), cheap.get(), locked.get()}) n->Load(w.prefs());
  }

  // Each price becomes one upgrade step, so the number of prices is the node's highest level: {30,
  // 60} gives a maxLevel of 2.
  std::unique_ptr<ProgressionNode> MakeNode(const std::string& name, std::vector<int> prices) {
    auto node = std::make_unique<ProgressionNode>();
    node->SetGuid(name);
    node->SetName(name);
    node->analyticsName = name;
    for (const int price : prices) {
      NodeLevelInfo step;
      step.cost = std::vector<LootEntry>{LootEntry(Money(), price)};
      node->upgrades.push_back(step);
    }
    return node;
  }
  engine::Handle<LootableDefinition> Money() {
    return engine::Handle<LootableDefinition>(w.money.get());
  }

  // The content's order: the dear node is listed before the cheap one.
  std::vector<engine::Handle<engine::Asset>> Assets() {
    // The currency sits between the nodes, so the model has to pick the nodes out by type. Its
    // rows then run dear, cheap, locked, although cheap is the third asset.
    return {engine::Handle<engine::Asset>(dear.get()), engine::Handle<engine::Asset>(w.money.get()),
            engine::Handle<engine::Asset>(cheap.get()),
            engine::Handle<engine::Asset>(locked.get())};
  }

  // Declared before the nodes, so it is destroyed after them: they were loaded from its
  // preferences.
  modules::looting::testing::LootingWorld w;
  std::unique_ptr<ProgressionNode> cheap;
  std::unique_ptr<ProgressionNode> dear;
  std::unique_ptr<ProgressionNode> locked;
};

TEST_F(DebugOverlayModelTest, AddMoneyCreditsTheCurrencyTheInventoryKnows) {
  DebugOverlayModel model(*w.world, Assets());
  EXPECT_EQ(model.Currency(), w.money.get());
  ASSERT_TRUE(model.AddMoney());
  EXPECT_EQ(w.Balance(), DebugOverlayModel::kMoneyStep);
  // An amount of zero is refused and leaves the balance where the first call put it.
  EXPECT_FALSE(model.AddMoney(0));
  EXPECT_EQ(w.Balance(), DebugOverlayModel::kMoneyStep);
}

TEST_F(DebugOverlayModelTest, AddMoneyPrefersACurrencyWithABalanceOverOneListedFirst) {
  auto gems = w.MakeLootable("gems", "gem");
  // Called for its effect on the inventory, not for its result, and before the model is built.
  // Without a balance to go by, the order of the list would favour gems.
  w.inventory->GetBalance(*w.money);  // the venue has shown its money
  std::vector<engine::Handle<engine::Asset>> assets{engine::Handle<engine::Asset>(gems.get()),
                                                    engine::Handle<engine::Asset>(w.money.get())};
  DebugOverlayModel model(*w.world, assets);
  EXPECT_EQ(model.Currency(), w.money.get());
}

TEST_F(DebugOverlayModelTest, BuyNextNodeRaisesTheCheapestAffordableNodeAndPaysForIt) {
  DebugOverlayModel model(*w.world, Assets());
  EXPECT_EQ(model.BuyNextNode(), nullptr);  // nothing can be paid yet
  w.inventory->Receive(*w.money, 100, core::analytics::LootTransactionReason::Other);

  // The locked node costs only 1, so getting cheap here also shows that a locked node is passed
  // over however low its price.
  EXPECT_EQ(model.BuyNextNode(), cheap.get());  // 30 before 50, whatever the order
  EXPECT_EQ(cheap->Level().Value(), 1);
  EXPECT_EQ(w.Balance(), 70);

  EXPECT_EQ(model.BuyNextNode(), dear.get());  // 50 before the cheap node's 60
  EXPECT_EQ(dear->Level().Value(), 1);
  EXPECT_EQ(w.Balance(), 20);
  // Raising dear to level 1 is what opens its child. The balance has gone 100, 70, 20 by now, and
  // the child's price of 1 makes it the next choice.
  ASSERT_TRUE(locked->IsUnlocked());

  EXPECT_EQ(model.BuyNextNode(), locked.get());  // now unlocked, 1
  EXPECT_EQ(w.Balance(), 19);
  EXPECT_EQ(model.BuyNextNode(), nullptr);  // 60 for the cheap node is too dear
  EXPECT_EQ(w.Balance(), 19);
  EXPECT_EQ(cheap->Level().Value(), 1);
}

// Affordable needs both the price and the lock to allow it. With a balance of 40, dear fails on
// its price of 50, cheap passes at 30, and locked fails although it costs 1.
TEST_F(DebugOverlayModelTest, NodeRowsShowLevelsLocksAndWhatTheNextStepCosts) {
  DebugOverlayModel model(*w.world, Assets());
  w.inventory->Receive(*w.money, 40, core::analytics::LootTransactionReason::Other);
  const auto rows = model.Nodes();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "dear");
  EXPECT_FALSE(rows[0].affordable);
  EXPECT_EQ(rows[1].name, "cheap");
  EXPECT_TRUE(rows[1].affordable);
  EXPECT_EQ(rows[1].maxLevel, 2);
  // The price without the inline icon tag the pads' labels carry.
  EXPECT_EQ(rows[1].nextCost.rfind("30", 0), 0u) << rows[1].nextCost;
  EXPECT_EQ(rows[1].nextCost.find('<'), std::string::npos) << rows[1].nextCost;
  EXPECT_FALSE(rows[2].unlocked);
  EXPECT_FALSE(rows[2].affordable);  // cheap enough, but locked
}

// Values outside 0 to kMaxTimeScale are clamped to the nearer end, not refused: 500 gives the
// maximum and -1 gives 0.
TEST_F(DebugOverlayModelTest, TheTimeScaleStaysInItsRange) {
  DebugOverlayModel model(*w.world, Assets());
  model.SetTimeScale(3.0f);
  EXPECT_FLOAT_EQ(model.TimeScale(), 3.0f);
  model.SetTimeScale(500.0f);
  EXPECT_FLOAT_EQ(model.TimeScale(), DebugOverlayModel::kMaxTimeScale);
  model.SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(model.TimeScale(), 0.0f);
  // A count of zero is still a value here, unlike the empty optional that a world without services
  // gives.
  EXPECT_EQ(model.TweenQueues(), std::optional<std::size_t>(0));
  EXPECT_GT(model.ObjectCount(), 0u);
}

TEST_F(DebugOverlayModelTest, BoostRunsTheChosenBoosterForAMinuteMore) {
  // Declared before the model, so it outlives the handle to it that the model is given.
  modules::boosters::BoosterDefinition cleaner;
  cleaner.SetName("cleaner");
  cleaner.Start(w.prefs(), w.world.get());
  std::vector<engine::Handle<engine::Asset>> assets = Assets();
  assets.push_back(engine::Handle<engine::Asset>(&cleaner));
  DebugOverlayModel model(*w.world, assets);

  ASSERT_EQ(model.Boosters().size(), 1u);
  EXPECT_FALSE(model.Boosters()[0].active);
  EXPECT_TRUE(model.Boost(0));
  EXPECT_TRUE(cleaner.Active());
  EXPECT_NEAR(model.Boosters()[0].secondsLeft, DebugOverlayModel::kBoostSeconds, 0.01f);
  EXPECT_TRUE(model.Boost(0));
  // A second boost adds to the time left instead of starting it again, hence twice kBoostSeconds.
  EXPECT_NEAR(model.Boosters()[0].secondsLeft, 2 * DebugOverlayModel::kBoostSeconds, 0.01f);
  // With one booster in the list, index 1 is past the end and is refused.
  EXPECT_FALSE(model.Boost(1));
}

TEST(DebugOverlayModelWithoutServicesTest, CheatsDoNothingWithoutAnInventory) {
  engine::World world;
  DebugOverlayModel model(world, {});
  EXPECT_FALSE(model.AddMoney());
  EXPECT_EQ(model.BuyNextNode(), nullptr);
  EXPECT_FALSE(model.TweenQueues().has_value());
  EXPECT_TRUE(model.Nodes().empty());
}

}  // namespace
}  // namespace render
