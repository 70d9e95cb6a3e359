/*
 * Exercises the levels map model together with the venue nodes, the scene manager and the map
 * camera. MapWorld takes one list per floor, holding the starting level of each venue's node with
 * 0 for not bought, and then the stored current level. Open brings the map up, so prefs, income
 * tables and log capture are prepared before it. Later changes arrive through Buy, Show, Hide or a
 * node's level, and the tests read the resulting state from the model's observable values and the
 * floor objects.
 */
#include <gtest/gtest.h>

#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "modules/levels_map/data/cafe_status.h"
#include "modules/levels_map/data/i_venue_currency.h"
#include "tests/modules/levels_map/map_world.h"

namespace modules::levels_map {
namespace {

using data::CafeStatus;
using testing::MapWorld;

// Being bought comes first, being current second: a bought venue is Unlocked, or
// UnlockedAndSelected when its index equals the current level, while an unbought one stays Locked
// either way.
TEST(LevelsMapModelTest, EachVenueStandsByItsNodeAndTheCurrentLevel) {
  struct Case {
    int current;
    CafeStatus expected[3];
  };
  const Case cases[] = {
      {1, {CafeStatus::Unlocked, CafeStatus::UnlockedAndSelected, CafeStatus::Locked}},
      {0, {CafeStatus::UnlockedAndSelected, CafeStatus::Unlocked, CafeStatus::Locked}},
      // Current on a venue not bought yet (its purchase made it current): still locked.
      {2, {CafeStatus::Unlocked, CafeStatus::Unlocked, CafeStatus::Locked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    MapWorld world({{1, 1, 0}}, c.current);
    world.Open();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(world.map->GetCafeStatus(*world.datas[static_cast<std::size_t>(i)]), c.expected[i])
          << "venue " << i;
    }
    // Data that belongs to no venue on the map counts as Locked.
    data::CafeData elsewhere;
    EXPECT_EQ(world.map->GetCafeStatus(elsewhere), CafeStatus::Locked);
  }
}

// Parts are numbered straight through the floors: two on the first and one on the second make
// indices 0 to 2, so 2 is the second floor's venue and 3 is already past the end. Out of range
// gives null, and a part of another map gives nullopt.
TEST(LevelsMapModelTest, AskingPastThePartsOrForAForeignPartAnswersNothing) {
  MapWorld world({{1, 0}, {0}}, 0);
  MapWorld other({{1}}, 0);
  world.Open();
  EXPECT_EQ(world.map->GetLevel(2), world.parts[2]);
  EXPECT_EQ(world.map->GetLevel(3), nullptr);
  EXPECT_EQ(world.map->GetLevel(-1), nullptr);
  EXPECT_EQ(world.map->GetLevelIndex(*world.parts[1]), 1);
  EXPECT_EQ(world.map->GetLevelIndex(*other.parts[0]), std::nullopt);
}

TEST(LevelsMapModelTest, AStoredLevelBeyondTheMapLeavesNoCurrentVenueAndNamesTheKey) {
  MapWorld world({{1, 1}}, 5);
  // The warning comes while the map opens, so capturing has to start before Open.
  engine::LogCapture log;
  world.Open();
  EXPECT_EQ(world.map->CurrentLevelPart.Value(), nullptr);
  EXPECT_EQ(world.map->TryGetCurrentLootableDefinition(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning,
                      "Stored \"Current\" level 5 is not on the levels map of 2 venues"),
            1);
}

// Price labels ask the locator, not the map, for the money of the venue being played.
TEST(LevelsMapModelTest, TheMapAnswersForTheMoneyOfTheVenueBeingPlayed) {
  using core::dependency_management::KelLocator;
  looting::LootableDefinition coins;
  looting::LootableDefinition cash;
  // Current is 1, so the answer after opening must be venue 1's cash, not the coins of venue 0.
  MapWorld world({{1, 1}}, 1);
  world.datas[0]->_passiveIncomeLevels = {{engine::Handle<looting::LootableDefinition>(&coins)}};
  world.datas[1]->_passiveIncomeLevels = {{engine::Handle<looting::LootableDefinition>(&cash)}};
  EXPECT_EQ(KelLocator::Resolve<data::IVenueCurrency>(true).Get(), nullptr) << "no map yet";
  world.Open();
  const data::IVenueCurrency* venue = KelLocator::Resolve<data::IVenueCurrency>(true).Get();
  ASSERT_NE(venue, nullptr);
  engine::Handle<looting::LootableDefinition> money;
  ASSERT_TRUE(venue->TryGetCurrentLootableDefinition(money));
  EXPECT_EQ(money.Get(), &cash);
  // Travel makes another part current before its level loads.
  world.map->CurrentLevelPart.SetValue(world.parts[0]);
  ASSERT_TRUE(venue->TryGetCurrentLootableDefinition(money));
  EXPECT_EQ(money.Get(), &coins);
  world.map->CurrentLevelPart.SetValue(nullptr);
  EXPECT_FALSE(venue->TryGetCurrentLootableDefinition(money));
  // On failure the out parameter isn't touched, so callers must go by the returned bool and not by
  // the handle.
  EXPECT_EQ(money.Get(), &coins) << "left as it was";
  world.World().Destroy(world.map->Owner());
  world.Frames(1);
  EXPECT_EQ(KelLocator::Resolve<data::IVenueCurrency>(true).Get(), nullptr);
}

TEST(LevelsMapModelTest, FloorsShowWhenSomethingOnThemIsBoughtAndTheLastBoughtIsKnown) {
  MapWorld world({{1, 1}, {0, 0}}, 1);
  world.Open();
  EXPECT_TRUE(world.floorModels[0]->Owner().ActiveSelf());
  // Nothing on the second floor is bought, so its object is inactive, yet its model still exists
  // and can list its locked venues.
  EXPECT_FALSE(world.floorModels[1]->Owner().ActiveSelf());
  EXPECT_EQ(world.map->LastUnlockedPart.Value(), world.parts[1]);
  EXPECT_EQ(world.map->LastUnlockedFloor.Value(), world.floorModels[0]);
  EXPECT_EQ(world.map->CurrentLevelPart.Value(), world.parts[1]);
  EXPECT_EQ(world.map->GetLockedLevelsOnFloor(*world.floorModels[1]),
            (std::vector<LevelMapPartModel*>{world.parts[2], world.parts[3]}));
}

TEST(LevelsMapModelTest, TheFirstVenueBoughtOnANewFloorLeavesItHiddenAndTheSecondShowsIt) {
  MapWorld world({{1, 1}, {0, 0}}, 1);
  world.Open();
  // Venue 2 is the first on the second floor. The model names that floor as the last unlocked at
  // once, but its object stays inactive and the presenter reports a new part, so LastUnlockedFloor
  // doesn't prove that the floor is visible.
  world.Buy(2);
  // The purchase makes the venue current at once and opens the map on it.
  EXPECT_EQ(world.manager->Current.Value(), 2);
  EXPECT_EQ(world.Prefs().GetInt("Current", -1), 2);
  EXPECT_TRUE(world.map->Visible.Value());
  EXPECT_TRUE(world.map->AnimationState.Value());
  EXPECT_EQ(world.map->LastUnlockedPart.Value(), world.parts[2]);
  EXPECT_EQ(world.map->LastUnlockedFloor.Value(), world.floorModels[1]);
  EXPECT_TRUE(world.presenter->HasNewUnlockedLevelPart());
  EXPECT_FALSE(world.floorModels[1]->Owner().ActiveSelf());

  world.Buy(3);
  EXPECT_TRUE(world.floorModels[1]->Owner().ActiveSelf());
}

TEST(LevelsMapModelTest, AVenueAlreadyBoughtIsNotPresentedAgain) {
  MapWorld world({{1, 1}}, 1);
  world.Open();
  // A node change that buys nothing new (a level set again) opens nothing.
  world.parts[1]->Node()->SetLevel(1, false);
  world.Frames(1);
  EXPECT_FALSE(world.map->Visible.Value());
  EXPECT_EQ(world.manager->Current.Value(), 1);
}

TEST(LevelsMapModelTest, BrowsingAndHidingSetTheThreeFlags) {
  MapWorld world({{1, 1}}, 0);
  world.Open();
  world.map->Show();
  EXPECT_TRUE(world.map->Visible.Value());
  EXPECT_TRUE(world.map->CloseButtonActive.Value());
  // Show without a part is plain browsing: the close button is offered and no animation runs.
  // Buying a venue sets AnimationState instead.
  EXPECT_FALSE(world.map->AnimationState.Value());
  world.map->Close.Emit();
  EXPECT_FALSE(world.map->Visible.Value());
  EXPECT_FALSE(world.map->CloseButtonActive.Value());
}

TEST(LevelsMapModelTest, TheMapCameraHoldsStillWhilePresentingAndWhileAWindowIsOpen) {
  MapWorld world({{1, 0}}, 0);
  auto& windowObject = world.World().CreateObject("Window");
  auto& window = windowObject.AddComponent<ui::UiCafeWindowModel>();
  camera::CameraDrag& drag = world.AddCameraDrag(window);
  world.Open();
  EXPECT_FALSE(drag.Blocked());

  // The purchase presents the new venue, and the camera is held for as long as that lasts; Hide
  // ends it.
  world.Buy(1);
  EXPECT_TRUE(world.map->AnimationState.Value());
  EXPECT_TRUE(drag.Blocked());
  world.map->Hide();
  EXPECT_FALSE(drag.Blocked());

  // Browsing drags, until a window opens over the map; the two holds are apart.
  world.map->Show();
  EXPECT_FALSE(drag.Blocked());
  window.Visible.SetValue(true);
  EXPECT_TRUE(drag.Blocked());
  // Show with a part starts a presentation while the window is still open, so two holds are
  // active. Closing the window releases its own hold and the drag stays blocked until Hide
  // releases the other. With one shared flag, closing the window would free the camera in the
  // middle of the presentation.
  world.map->Show(*world.parts[1]);
  window.Visible.SetValue(false);
  EXPECT_TRUE(drag.Blocked());
  world.map->Hide();
  EXPECT_FALSE(drag.Blocked());
}

}  // namespace
}  // namespace modules::levels_map
