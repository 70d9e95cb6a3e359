/*
 * Plays one purchase through loaded content: the player walks onto the kitchen pad, stands there
 * until the price is taken, and the stove appears. The balance and the level are then read from
 * the preferences, and a second venue over the same preferences acts as the restart. The
 * preferences and the log capture outlive both venues, so an error logged in either run fails the
 * test.
 */
#include <gtest/gtest.h>

#include "core/pooling/prefab_pool.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/looting_types.h"
#include "modules/progression/model_upgrade_trigger.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_types.h"
#include "modules/triggers/triggers_types.h"
#include "tests/modules/fixture_venue.h"

namespace modules::progression {
namespace {

// The seeded balance reaches the inventory only if the guid in this key matches the money asset of
// the fixture.
constexpr const char* kStoredMoney = "__inventory_money-guid";
constexpr const char* kStoredKitchen = "node_kitchen-guid";

// The venue of the content fixture: the inventory, a kitchen pad, the kitchen whose stove
// shows from level 1, and a stand-in player with the trigger invoker.
class PadsVenue : public modules::testing::FixtureVenue {
 public:
  // The content uses types from all three modules, so each has to be in the registry for its
  // assets and components to be created.
  explicit PadsVenue(engine::Prefs& prefs)
      : FixtureVenue(prefs, "pads", [](engine::TypeRegistry& types) {
          RegisterTypes(types);
          looting::RegisterTypes(types);
          triggers::RegisterTypes(types);
        }) {}

  // Dereferences the asset without a check, so the library must have loaded; the test asserts that
  // before it reaches for any asset.
  looting::LootableDefinition& Money() {
    return *library->FindAsset<looting::LootableDefinition>("assets/money.json").Get();
  }
  ProgressionNode& Kitchen() {
    return *library->FindAsset<ProgressionNode>("assets/kitchen.json").Get();
  }
  int Balance() { return Get<looting::ServiceInventory>("Services").GetAmount(Money()); }
  bool StoveActive() { return world->Find("Kitchen/Stove")->ActiveSelf(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(1.0f / 60.0f);
  }
};

TEST(PadsVenueTest, APadIsBoughtByStandingStillOnItAndItsStationAppears) {
  engine::LogCapture log;
  engine::MemoryPrefs prefs;
  prefs.SetInt(kStoredMoney, 500);
  {
    PadsVenue venue(prefs);
    ASSERT_TRUE(venue.library->Ok()) << venue.library->Errors().front().ToString();
    auto& pad = venue.Get<ModelUpgradeTrigger>("KitchenPad");
    engine::Transform& player = venue.world->Find("Player")->Tf();
    EXPECT_EQ(venue.Kitchen().Level().Value(), 0);
    EXPECT_FALSE(venue.StoveActive());
    EXPECT_EQ(pad.LevelLabel.Value(), "KITCHEN");
    EXPECT_EQ(pad.UpgradeLabel.Value(), "120<sprite name=coin>");

    // Walk onto the pad: walking does not fill it.
    for (int step = 1; step <= 60; ++step) {
      player.SetPosition({-6.0f + 0.1f * static_cast<float>(step), 0.0f, 0.0f});
      venue.Frames(1);
    }
    EXPECT_TRUE(pad.UpgradeVisible.Value());
    EXPECT_TRUE(pad.CanPay.Value());
    // The last steps already lie on the pad, so the bound leaves room for a trace of filling,
    // while the balance must still be untouched.
    EXPECT_LT(pad.Accumulation.Value(), 0.05f);
    EXPECT_EQ(venue.Balance(), 500);

    // Four seconds of standing are enough for the price to leave the balance: 500 - 120 = 380. The
    // level and the stove are looked at one second later.
    venue.Frames(60 * 4);
    EXPECT_EQ(venue.Balance(), 380);
    venue.Frames(60);
    EXPECT_EQ(venue.Kitchen().Level().Value(), 1);
    EXPECT_TRUE(venue.StoveActive());
    EXPECT_EQ(pad.LevelLabel.Value(), "LEVEL 1");
    EXPECT_EQ(pad.UpgradeLabel.Value(), "300<sprite name=coin>");

    // Staying buys nothing more; every coin is accounted for.
    venue.Frames(60 * 5);
    // The 380 left would cover the next price of 300, so it is not a lack of money that stops a
    // second purchase.
    EXPECT_EQ(venue.Balance(), 380);
    EXPECT_EQ(venue.Kitchen().Level().Value(), 1);
  }
  // Read after the venue's scope has ended; -1 would mean that the key was never written.
  EXPECT_EQ(prefs.GetInt(kStoredMoney, -1), 380);
  EXPECT_EQ(prefs.GetInt(kStoredKitchen, -1), 1);

  // After a restart the station stands from the first frame.
  PadsVenue again(prefs);
  EXPECT_TRUE(again.StoveActive());
  EXPECT_EQ(again.Balance(), 380);
  EXPECT_EQ(again.Get<ModelUpgradeTrigger>("KitchenPad").UpgradeLabel.Value(),
            "300<sprite name=coin>");
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

}  // namespace
}  // namespace modules::progression
