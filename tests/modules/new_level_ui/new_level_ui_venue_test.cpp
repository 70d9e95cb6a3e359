/*
 * Plays one level-up in the venue loaded from the "new_level_ui" fixture, with the components
 * wired by its data and not by test code. Experience fills the bar, the overlay starts by itself,
 * the collect step raises the level, and the test then checks the saved level and the paid reward.
 * It needs the types of all the modules involved to be registered before the venue is built.
 */
#include <gtest/gtest.h>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/ui/text_label.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/looting_types.h"
#include "modules/new_level_ui/new_level_ui_types.h"
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/new_level_ui/ui_new_level_animation.h"
#include "modules/player/player_types.h"
#include "modules/progression/level_bar/level_bar_types.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"
#include "modules/progression/progression_types.h"
#include "tests/modules/fixture_venue.h"

namespace modules::new_level_ui {
namespace {

using progression::level_bar::ModelLevelProgressBar;

void RegisterGame(engine::TypeRegistry& registry) {
  progression::RegisterTypes(registry);
  looting::RegisterTypes(registry);
  player::RegisterTypes(registry);
  progression::level_bar::RegisterTypes(registry);
  RegisterTypes(registry);
}

class NewLevelUiVenueTest : public ::testing::Test {
 protected:
  NewLevelUiVenueTest() : venue(prefs, "new_level_ui", RegisterGame) {}

  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that falls a hair short does not
    // lose one: 2.0 seconds are 120 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
      venue.world->Frame(1.0f / 60.0f);
  }

  // The preferences are declared before the venue that uses them, so they are built first and
  // destroyed last.
  engine::MemoryPrefs prefs;
  modules::testing::FixtureVenue venue;
};

TEST_F(NewLevelUiVenueTest, AFreshStartStaysAtLevelOneUntilTheBarIsFull) {
  ASSERT_TRUE(venue.library->Ok());
  auto& bar = venue.Get<ModelLevelProgressBar>("Hud");
  auto& overlay = venue.Get<UiNewLevelAnimation>("Canvas/Overlay");
  Seconds(2.0);
  EXPECT_FALSE(overlay.IsInProgress());
  EXPECT_EQ(bar.nodeLevel->Level().Value(), 1);
  EXPECT_EQ(bar.LevelLabel.Value(), "1");
  EXPECT_EQ(bar.CounterLabel.Value(), "0/10");

  // Ten is exactly what the "0/10" counter asks for, so the level is complete with nothing left
  // over.
  bar.AddExperience(venue.world->Find("Player")->Tf(), 10);
  Seconds(3.0);
  ASSERT_TRUE(overlay.IsInProgress());
  EXPECT_EQ(venue.Get<engine::TextLabel>("Canvas/Overlay/Card/Title").Text(), "Cook");
  EXPECT_EQ(venue.Get<engine::TextLabel>("Canvas/Overlay/Card/Line").Text(), "+ 400");

  auto& button = venue.Get<UiCollectButton>("Canvas/Overlay/Button");
  // The wait is capped at 900 frames, or 15 seconds, so a button that never becomes interactable
  // fails the test and does not hang it.
  for (int i = 0; i < 900 && !button.Interactable.Value(); ++i) venue.world->Frame(1.0f / 60.0f);
  ASSERT_TRUE(button.Interactable.Value());
  overlay.StartCollectAnimation();
  Seconds(3.0);
  EXPECT_FALSE(overlay.IsInProgress());
  EXPECT_EQ(bar.nodeLevel->Level().Value(), 2);
  // The fallback of -1 is no valid level, so a key that was never written cannot pass as a saved
  // one.
  EXPECT_EQ(prefs.GetInt("node_nlu-player-level", -1), 2);
  auto& inventory = venue.Get<looting::ServiceInventory>("Services");
  EXPECT_EQ(inventory.GetAmount(
                *venue.library->FindAsset<looting::LootableDefinition>("assets/money.json")),
            400);
}

}  // namespace
}  // namespace modules::new_level_ui
