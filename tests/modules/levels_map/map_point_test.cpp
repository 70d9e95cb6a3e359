/*
 * Drives one map point and the level list beside it through the buy command, from too little money
 * to a finished purchase. The point and the list share one progression node, and the inventory
 * supplies the balance that both compare with the price. Tests credit money, step a frame so the
 * observables catch up, then emit the command and read back the node level, the current scene and
 * the balance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "modules/levels_map/map_point.h"
#include "modules/levels_map/service_level_map.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "tests/modules/levels_map/map_world.h"

namespace modules::levels_map {
namespace {

// The plain level list over the map world: one point that sells the eatery for 50.
class MapPointTest : public ::testing::Test {
 protected:
  MapPointTest() {
    money->SetGuid("money");
    world.Open();
    auto& services = world.World().CreateObject("Services");
    inventory = &services.AddComponent<looting::ServiceInventory>();
    list = &services.AddComponent<ServiceLevelMap>();
    list->nextLevel = engine::Handle<progression::ProgressionNode>(&node);
    node.upgrades.resize(1);
    node.upgrades[0].cost = std::vector<looting::LootEntry>{
        {engine::Handle<looting::LootableDefinition>(money.get()), 50}};
    auto& pointObject = world.World().CreateObject("EateryPoint");
    // The point stays inactive while its node and scene index are filled in, so it first comes
    // alive with both already set.
    pointObject.SetActive(false);
    point = &pointObject.AddComponent<MapPoint>();
    point->levelNode = engine::Handle<progression::ProgressionNode>(&node);
    point->sceneIndex = 1;
    pointObject.SetActive(true);
    world.Frames(1);
  }
  int Balance() { return inventory->GetAmount(*money); }

  std::unique_ptr<looting::LootableDefinition> money =
      std::make_unique<looting::LootableDefinition>();
  progression::ProgressionNode node;
  // Declared after the money and the node, so it is destroyed before them; objects in the world
  // hold handles to both.
  testing::MapWorld world{{{1, 0}}, 0};
  looting::ServiceInventory* inventory = nullptr;
  ServiceLevelMap* list = nullptr;
  MapPoint* point = nullptr;
};

TEST_F(MapPointTest, APointThatCannotBePaidBuysNothing) {
  // 30 is short of the price of 50, so the button below must leave level, balance and scene as
  // they are.
  inventory->Receive(*money, 30, core::analytics::LootTransactionReason::Other);
  world.Frames(1);
  EXPECT_TRUE(point->Unlocked.Value());
  EXPECT_FALSE(point->Purchased.Value());
  EXPECT_FALSE(point->CanPay.Value());
  EXPECT_FALSE(point->CostLabel.Value().empty());
  point->BtnBuy.Emit();
  EXPECT_EQ(node.Level().Value(), 0);
  EXPECT_EQ(Balance(), 30);
  EXPECT_EQ(world.manager->Current.Value(), 0);
}

TEST_F(MapPointTest, BuyingGoesThereAndLeavesTheMoneyBehind) {
  list->BtnShow.Emit();
  inventory->Receive(*money, 80, core::analytics::LootTransactionReason::Other);
  world.Frames(1);
  EXPECT_TRUE(point->CanPay.Value());
  EXPECT_TRUE(list->NextLevelReady.Value());
  const std::string label = point->CostLabel.Value();

  // 80 covers the 50: the node goes from level 0 to 1 and scene 1 becomes current, in the manager
  // and in the preferences.
  point->BtnBuy.Emit();
  EXPECT_EQ(node.Level().Value(), 1);
  EXPECT_EQ(world.manager->Current.Value(), 1);
  EXPECT_EQ(world.Prefs().GetInt("Current", -1), 1);
  EXPECT_FALSE(list->Visible.Value());
  // The 30 left over after paying stay in the venue left behind.
  EXPECT_EQ(Balance(), 0);

  // Maxed: the price and pay state it showed last stay.
  inventory->Receive(*money, 10, core::analytics::LootTransactionReason::Other);
  // The node has a single upgrade, so level 1 is its last. The balance is now 10, yet CanPay stays
  // true because a purchased point no longer refreshes it.
  world.Frames(1);
  EXPECT_TRUE(point->Purchased.Value());
  EXPECT_EQ(point->CostLabel.Value(), label);
  EXPECT_TRUE(point->CanPay.Value());
}

}  // namespace
}  // namespace modules::levels_map
