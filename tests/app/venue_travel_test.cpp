/*
 * Drives the whole game frame by frame through buying a second venue, travelling between venues by
 * the levels map, and earning and raising prestige in a venue left behind. The fixture owns a
 * scratch folder and the running host; Boot replaces the host but keeps the save, so a second Boot
 * in one test acts as a restart. After a Boot a test waits with RunUntilReadyIn before touching
 * the world, since objects and services belong to a loaded scene. Checks read view models resolved
 * through KelLocator, labels and sprites found by path, stored prefs and recorded analytics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/data/i_passive_income_card.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/canvas_levels_map_button.h"
#include "modules/levels_map/ui/trigger_purchase_new_level_provider.h"
#include "modules/levels_map/ui/ui_cafe_data_view.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/levels_map/ui/ui_cafe_window_presenter.h"
#include "modules/levels_map/ui/ui_levels_map_button_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/levels_map/ui/ui_show_cafe_data.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/new_level_ui/ui_button.h"
#include "modules/prestige/ui_prestige_window_model.h"
#include "modules/progression/model_upgrade_trigger.h"
#include "modules/screen_fade/screen_fade_model.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;
using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;
using modules::levels_map::LevelsMapModel;
using namespace modules::levels_map::ui;

// Scene build indices, which differ from the venue index stored under "Current": stored 0 goes
// with scene 2 and stored 1 with scene 3.
constexpr int kCafeBuildIndex = 2;
constexpr int kEateryBuildIndex = 3;

// The shipped game in-process, on one save that survives restarts.
class VenueTravelTest : public ::testing::Test {
 protected:
  // `awaySeconds`: how long the game was closed before this start.
  void Boot(double awaySeconds = 0.0) {
    // The old host must be gone before the next one is built, since both use the same save.db and
    // register their services in the same static locator.
    host.reset();
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (scratch.Path() / "save.db").string();
    options.awaySeconds = awaySeconds;
    host = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    // A failed assertion here leaves Boot but not the test that called it; gtest's ASSERT macros
    // return from the function they stand in.
    ASSERT_TRUE(host->Start(errors)) << (errors.empty() ? "" : errors.front());
  }
  void Frames(int count) {
    // Sixty frames make one second of game time, so Frames(150) is 2.5 seconds.
    for (int i = 0; i < count; ++i) host->Frame(1.0f / 60.0f);
  }
  // Checks the condition before each frame, so no frame runs if it already holds. The default
  // limit of 3600 frames is one minute of game time. The condition is evaluated once more for the
  // result, so it should have no side effects.
  bool RunUntil(const std::function<bool()>& done, int limit = 3600) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  // Resolved anew at each call instead of being kept, because a restart or a scene change can
  // replace the model.
  LevelsMapModel& Map() { return *KelLocator::Resolve<LevelsMapModel>(false).Get(); }
  bool FadeClear() {
    // A missing fade model counts as clear, so this can be polled while no scene has registered
    // one. Callers that need a loaded scene must check for that as well, as RunUntilReadyIn does.
    const auto* fade = KelLocator::Resolve<modules::screen_fade::ScreenFadeModel>(true).Get();
    return fade == nullptr || fade->Fade.Value() <= 0.0f;
  }
  // Ready in `scene`, with the screen fade gone.
  void RunUntilReadyIn(int scene) {
    // The manager is tested for null first because the polling starts while a scene may still be
    // loading. On a timeout the message gives the scene that was loaded instead of the expected
    // one.
    ASSERT_TRUE(RunUntil([&] {
      const auto* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
      return manager != nullptr && manager->Ready.Value() && host->World().LoadedScene() == scene &&
             FadeClear();
    })) << "scene "
        << host->World().LoadedScene();
  }
  // The path must lead to an existing object that carries a TextLabel, as both lookups are
  // dereferenced at once. Sprite asks the same of an Image.
  std::string Text(const char* path) {
    return host->World().Find(path)->GetComponent<engine::TextLabel>()->Text();
  }
  std::string Sprite(const char* path) {
    return host->World().Find(path)->GetComponent<engine::Image>()->Sprite();
  }
  int SuggestedPlacements(const std::string& placement) {
    int count = 0;
    for (const auto& record : host->Sdk().Analytics().Calls().Recent()) {
      // The call name is compared first, so the placement is looked up only in records of that one
      // call; other kinds need not have such a field.
      if (record.at("call") == "rewardedSuggested" && record.at("placement") == placement) ++count;
    }
    return count;
  }
  // The default of -1 keeps "nothing stored" apart from 0, which is the cafe.
  int StoredCurrent() { return host->World().GetPrefs().GetInt("Current", -1); }
  // A tap on a canvas button, as the pointer gives it.
  static void Tap(modules::new_level_ui::UiButton& button) {
    // A default event is enough, since the tap goes straight to the button's handler without any
    // hit test.
    const engine::PointerEventData event{};
    button.OnPointerClick(event);
  }
  // Raises a node to `level`, its parents first so that it is available.
  static void RaiseWithParents(modules::progression::ProgressionNode& node, int level) {
    // Climbs towards the root while nodes are locked, then sets levels on the way back down, so a
    // parent reaches parentLevel before its child is raised. With A above B above C, all locked,
    // raising C sets A, then B, then C. An unlocked node leaves its parents as they are.
    if (modules::progression::ProgressionNode* parent = node.parent.Get()) {
      if (!node.IsUnlocked()) RaiseWithParents(*parent, node.parentLevel);
    }
    // Levels are raised but not lowered: a node already at or above the wanted level is left
    // alone.
    if (node.Level().Value() < level) node.SetLevel(level, false);
  }
  // The pad that buys the eatery, made sellable: the nodes it waits for are raised.
  modules::progression::ModelUpgradeTrigger& SellableEateryPad() {
    // Works in the cafe scene, where this provider hands out the pad.
    auto* provider = KelLocator::Resolve<TriggerPurchaseNewLevelProvider>(false).Get();
    modules::progression::ModelUpgradeTrigger* pad = provider->Trigger();
    EXPECT_NE(pad, nullptr);
    modules::progression::ProgressionNode* eatery = pad->node.Get();
    EXPECT_NE(eatery, nullptr);
    // Raises the eatery's parent, not the eatery itself, which must stay unbought for the pad to
    // have something to sell.
    RaiseWithParents(*eatery->parent.Get(), eatery->parentLevel);
    // Gives the pad frames in which to notice the raised nodes before CanUpgrade is read.
    Frames(2);
    EXPECT_TRUE(pad->CanUpgrade.Value());
    return *pad;
  }
  void WarpPlayer(const engine::Vec3& position) {
    host->World().Find("Player")->GetComponent<engine::NavAgent>()->Warp(position);
  }
  // Pays for the eatery on its pad, as a player standing on it does.
  void BuyTheEateryOnItsPad() {
    modules::progression::ModelUpgradeTrigger& pad = SellableEateryPad();
    // Takes the first entry of the cost list as the price, so exactly that amount of that one
    // currency is handed to the player.
    const auto& price = pad.NextUpgrade()->cost->front();
    KelLocator::Resolve<modules::looting::ServiceInventory>(false)->Receive(
        *price.type.Get(), price.amount, core::analytics::LootTransactionReason::Rewarded);
    // The money comes first and the step onto the pad second, so the player arrives able to pay.
    // The purchase then has 600 frames, ten seconds, to bring the node from level 0 to 1.
    WarpPlayer(pad.Tf().Position());
    ASSERT_TRUE(RunUntil([&] { return pad.node->Level().Value() == 1; }, 600));
  }

  // A new game that buys the eatery in the cafe and goes there by the popup.
  void StartInTheEateryBoughtFromTheCafe() {
    Boot();
    RunUntilReadyIn(kCafeBuildIndex);
    BuyTheEateryOnItsPad();
    auto* popup = KelLocator::Resolve<UiNewCafePopupModel>(false).Get();
    ASSERT_TRUE(RunUntil([&] { return popup->Visible.Value(); }, 600));
    // The popup ignores taps until its entrance has played, so visibility alone is not enough to
    // press Go.
    Frames(150);
    Tap(*host->World()
             .Find("LevelsMap/Ui/Popup/Body/Group/Go")
             ->GetComponent<modules::new_level_ui::UiButton>());
    // Also waits out the fade, so callers can use the eatery's objects and map at once.
    RunUntilReadyIn(kEateryBuildIndex);
  }

  // Declared before the host so that it is destroyed after it: members go in reverse order, and
  // the folder has to outlast the game that keeps its save there.
  const test_support::ScratchDir scratch;
  std::unique_ptr<GameHost> host;
};

TEST_F(VenueTravelTest, BuyingTheEateryMakesItCurrentAndItsPopupLoadsIt) {
  Boot();
  RunUntilReadyIn(kCafeBuildIndex);
  BuyTheEateryOnItsPad();
  // Current at once, before anything loads: a restart now starts in the eatery.
  EXPECT_EQ(StoredCurrent(), 1);
  EXPECT_TRUE(Map().Visible.Value());
  EXPECT_TRUE(Map().AnimationState.Value());
  // Opened by a purchase, the map cannot be closed by its button; opened from the map button it
  // can, as the tests for that button check.
  EXPECT_FALSE(Map().CloseButtonActive.Value());

  auto* popup = KelLocator::Resolve<UiNewCafePopupModel>(false).Get();
  ASSERT_TRUE(RunUntil([&] { return popup->Visible.Value(); }, 600));
  ASSERT_NE(popup->CurrentData.Value(), nullptr);
  EXPECT_EQ(popup->CurrentData.Value()->Name(), "EATERY");
  auto* go = host->World()
                 .Find("LevelsMap/Ui/Popup/Body/Group/Go")
                 ->GetComponent<modules::new_level_ui::UiButton>();
  ASSERT_NE(go, nullptr);
  // Useless until the popup has played in.
  Tap(*go);
  // Half a second is enough for a load to show if the early tap had wrongly counted, and short
  // enough that the popup is still playing in.
  Frames(30);
  EXPECT_EQ(host->World().LoadedScene(), kCafeBuildIndex);
  EXPECT_TRUE(popup->Visible.Value());

  // Together with the 30 frames above, three seconds have passed since the popup showed, and the
  // same button now answers.
  Frames(150);
  Tap(*go);
  EXPECT_FALSE(popup->Visible.Value());
  RunUntilReadyIn(kEateryBuildIndex);
  EXPECT_FALSE(Map().Visible.Value());

  // The save holds the eatery: a restart starts there.
  Boot();
  RunUntilReadyIn(kEateryBuildIndex);
  EXPECT_EQ(StoredCurrent(), 1);
}

TEST_F(VenueTravelTest, TheMapButtonShowsFromTheSecondPlayerLevelOn) {
  Boot();
  RunUntilReadyIn(kCafeBuildIndex);
  engine::GameObject& face = *host->World().Find("Hud/MapButton/Button");
  auto* gate = face.GetComponent<CanvasLevelsMapButton>();
  ASSERT_NE(gate, nullptr);
  // The gate's own node is used, so the test raises the very level that the button listens to.
  modules::progression::ProgressionNode* playerLevel = gate->_node.Get();
  ASSERT_NE(playerLevel, nullptr);
  EXPECT_EQ(playerLevel->analyticsName, "PlayerLevel");
  EXPECT_EQ(playerLevel->Level().Value(), 1);
  EXPECT_FALSE(face.ActiveSelf());
  // No frame runs between this call and the check, so the button has to react to the level change
  // itself, not in a later update.
  playerLevel->SetLevel(2, false);
  EXPECT_TRUE(face.ActiveSelf());
}

TEST_F(VenueTravelTest, TheMapButtonWaitsWhileTheNextVenuesOfferIsUp) {
  Boot();
  RunUntilReadyIn(kCafeBuildIndex);
  modules::progression::ModelUpgradeTrigger& pad = SellableEateryPad();
  // A copy of the starting position, taken before the warp so that the player can be sent back off
  // the pad.
  const engine::Vec3 away = host->World().Find("Player")->Tf().Position();
  WarpPlayer(pad.Tf().Position());
  // Unlike BuyTheEateryOnItsPad, no price is handed over: the test needs the offer to stay up, not
  // to be accepted.
  ASSERT_TRUE(RunUntil([&] { return pad.UpgradeVisible.Value(); }, 60));
  auto* button = KelLocator::Resolve<UiLevelsMapButtonModel>(false).Get();
  // The click is emitted on the model, past the canvas button, which is hidden at player level 1.
  // The outcome is read without running a frame.
  button->Clicked.Emit();
  EXPECT_FALSE(Map().Visible.Value());

  WarpPlayer(away);
  // The offer goes away some frames after the player does, so the second click has to wait for it.
  // That the same click now works shows that the offer was what held the map back.
  ASSERT_TRUE(RunUntil([&] { return !pad.UpgradeVisible.Value(); }, 60));
  button->Clicked.Emit();
  EXPECT_TRUE(Map().Visible.Value());
  EXPECT_TRUE(Map().CloseButtonActive.Value());
}

TEST_F(VenueTravelTest, TheMapButtonOpensTheMapAndAVenueWindowTravelsBack) {
  // A fatal failure inside a helper ends only the helper; this wrapper passes it on and stops the
  // test before it uses a scene that never loaded.
  ASSERT_NO_FATAL_FAILURE(StartInTheEateryBoughtFromTheCafe());
  // Each venue's balance shows its own money.
  const char* balanceIcon = "Hud/Balance/Panel/Icon";
  EXPECT_EQ(Sprite(balanceIcon), "cash");

  KelLocator::Resolve<UiLevelsMapButtonModel>(false)->Clicked.Emit();
  // Shown once the fade has covered the switch to the diorama and cleared again.
  ASSERT_TRUE(RunUntil(
      [&] { return host->World().Find("LevelsMap/Diorama")->ActiveSelf() && FadeClear(); }, 600));
  EXPECT_TRUE(Map().Visible.Value());
  EXPECT_TRUE(Map().CloseButtonActive.Value());
  // Browsing: one display per venue of the floors with something bought.
  auto* displays = KelLocator::Resolve<UiShowCafeData>(false).Get();
  ASSERT_EQ(displays->Displays().size(), 3u);
  // The displays come in venue order here, so the first one is the cafe, with level index 0,
  // although the eatery is being played.
  modules::levels_map::ui::UiCafeDataModel* cafe = displays->Displays().front().Get();
  ASSERT_NE(cafe, nullptr);
  ASSERT_NE(cafe->CurrentData.Value(), nullptr);
  EXPECT_EQ(cafe->CurrentData.Value()->LevelIndex(), 0);
  cafe->Clicked.Emit();
  auto* window = KelLocator::Resolve<UiCafeWindowModel>(false).Get();
  ASSERT_TRUE(window->Visible.Value());
  EXPECT_EQ(window->CurrentData.Value(), cafe->CurrentData.Value());

  // The window of a venue left behind shows its passive income from a fresh card.
  auto* presenter =
      host->World().Find("LevelsMap/Ui/Window")->GetComponent<UiCafeWindowPresenter>();
  ASSERT_NE(presenter, nullptr);
  ASSERT_NE(presenter->PassiveIncomeCard(), nullptr);
  EXPECT_EQ(Text("LevelsMap/Ui/Window/Body/Panel/Income/Current"), "0/");
  // The income reads as two labels side by side: "0/" for what has gathered and the capacity for
  // the most the card can hold.
  EXPECT_EQ(Text("LevelsMap/Ui/Window/Body/Panel/Income/Max"),
            std::to_string(cafe->CurrentData.Value()->GetPassiveIncomeData().capacity));
  // Opening the window counts as one suggestion of the rewarded offer. Closing and reopening it
  // below must bring the count to 2, one for each time it is shown.
  EXPECT_EQ(SuggestedPlacements("PassiveIncome"), 1);
  EXPECT_EQ(Sprite("LevelsMap/Ui/Window/Body/Panel/Income/Currency"), "cash")
      << "paid in the money of the venue being played";
  // Watches the card without owning it, so its death can be seen; the presenter's own pointer is
  // null by then and could not tell whether the card was destroyed or just let go.
  engine::Handle<core::mvvm::AViewModel> firstCard(presenter->PassiveIncomeCard());
  window->CloseButton.Emit();
  // The card is checked for death after a full frame, not straight after the close signal.
  Frames(1);
  EXPECT_FALSE(firstCard.Alive());
  EXPECT_EQ(presenter->PassiveIncomeCard(), nullptr);
  cafe->Clicked.Emit();
  ASSERT_TRUE(window->Visible.Value());
  ASSERT_NE(presenter->PassiveIncomeCard(), nullptr);
  EXPECT_EQ(SuggestedPlacements("PassiveIncome"), 2);

  Tap(*host->World()
           .Find("LevelsMap/Ui/Window/Body/Panel/Travel")
           ->GetComponent<modules::new_level_ui::UiButton>());
  // The window closes and the choice is stored in the tap itself, before the cafe has loaded, just
  // as a purchase stores its venue at once.
  EXPECT_FALSE(window->Visible.Value());
  EXPECT_EQ(StoredCurrent(), 0);
  RunUntilReadyIn(kCafeBuildIndex);
  EXPECT_FALSE(Map().Visible.Value());
  // The cafe's map starts with no displays: they exist only while the map is browsed.
  EXPECT_TRUE(KelLocator::Resolve<UiShowCafeData>(false)->Displays().empty());
  EXPECT_EQ(Sprite(balanceIcon), "coin");
}

// In the eatery, the cafe's window starts the cafe's income; three hours later its card
// is full and the take button pays it; the window's prestige button raises the cafe.
TEST_F(VenueTravelTest, AVenueLeftBehindEarnsWhileTheGameIsClosedAndItsWindowRaisesItsPrestige) {
  ASSERT_NO_FATAL_FAILURE(StartInTheEateryBoughtFromTheCafe());
  // Leaves the cafe's window open on success. Its assertions return only from the lambda, hence
  // the ASSERT_NO_FATAL_FAILURE around each call.
  const auto openCafeWindow = [&] {
    KelLocator::Resolve<UiLevelsMapButtonModel>(false)->Clicked.Emit();
    ASSERT_TRUE(RunUntil([&] { return Map().Visible.Value() && FadeClear(); }, 600));
    KelLocator::Resolve<UiShowCafeData>(false)->Displays().front()->Clicked.Emit();
    // Lets the newly opened window and its card settle before prefs are read or buttons tapped.
    Frames(2);
  };
  ASSERT_NO_FATAL_FAILURE(openCafeWindow());
  // Opening the window has to store this before the restart, as the income gathered while closed
  // is counted from what the save holds.
  EXPECT_TRUE(host->World().GetPrefs().HasKey("CollectTime0")) << "shown once, it earns";

  // 3 * 3600 is 10800 seconds away, on the same save, so the new host finds the collection time
  // stored above.
  Boot(3 * 3600.0);
  RunUntilReadyIn(kEateryBuildIndex);
  ASSERT_NO_FATAL_FAILURE(openCafeWindow());
  const char* cafeMoney = "__inventory_1793d35ebb814943e490d87aa91ad2f2";
  // Read before the tap so that the check is on the gain and does not depend on the balance the
  // new game began with.
  const int before = host->World().GetPrefs().GetInt(cafeMoney, 0);
  Tap(*host->World()
           .Find("LevelsMap/Ui/Window/Body/Panel/Take")
           ->GetComponent<modules::new_level_ui::UiButton>());
  Frames(2);
  EXPECT_EQ(host->World().GetPrefs().GetInt(cafeMoney, 0), before + 1000) << "a full card";
  // Read while the game is still running, so the event must have reached the file within the two
  // frames after the tap. Its Amount1000 is the same 1000 that was added to the balance.
  std::ifstream analytics(scratch.Path() / "analytics.jsonl");
  const std::string lines((std::istreambuf_iterator<char>(analytics)),
                          std::istreambuf_iterator<char>());
  // The event names the venue being played (the eatery), not the one that earned.
  EXPECT_NE(lines.find("PassiveIncomeCollected:Scene1:Amount1000:Common"), std::string::npos);

  // Stays usable to the end of the test because neither a restart nor a scene change follows.
  const modules::levels_map::data::CafeData* cafe =
      KelLocator::Resolve<UiCafeWindowModel>(false)->CurrentData.Value();
  ASSERT_NE(cafe, nullptr);
  ASSERT_EQ(cafe->PrestigeLevel(), 1);
  // The prestige button lies on the window's panel, clear of everything else on it.
  const auto screenRect = [&](const std::string& path) {
    return host->World().Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
  };
  const std::string panelPath = "LevelsMap/Ui/Window/Body/Panel";
  const engine::Rect panel = screenRect(panelPath);
  const engine::Rect button = screenRect(panelPath + "/PrestigeUp");
  EXPECT_GE(button.x, panel.x);
  EXPECT_LE(button.x + button.width, panel.x + panel.width);
  EXPECT_GE(button.y, panel.y);
  EXPECT_LE(button.y + button.height, panel.y + panel.height);
  for (const char* other :
       {"Icon", "Prestige", "Income", "Take", "TakeDouble", "Travel", "Close"}) {
    const engine::Rect r = screenRect(panelPath + "/" + other);
    // Two rectangles are apart when one lies wholly to one side of the other. Touching edges count
    // as apart: a button from x 10 to 30 clears a neighbour that begins at 30, but not one that
    // begins at 29.
    const bool apart = button.x >= r.x + r.width || button.x + button.width <= r.x ||
                       button.y >= r.y + r.height || button.y + button.height <= r.y;
    EXPECT_TRUE(apart) << "the prestige button overlaps " << other;
  }
  auto* prestigeUp = host->World()
                         .Find("LevelsMap/Ui/Window/Body/Panel/PrestigeUp")
                         ->GetComponent<modules::new_level_ui::UiButton>();
  // Tapped before any money is given, to show that the price is really asked for.
  Tap(*prestigeUp);
  EXPECT_EQ(cafe->PrestigeLevel(), 1) << "not without its price";
  const auto* step = cafe->PrestigeNode()->NextUpgrade();
  ASSERT_NE(step, nullptr);
  // The price is read from the node's next step, so the test follows the configured cost instead
  // of repeating it.
  const auto& price = step->cost->front();
  KelLocator::Resolve<modules::looting::ServiceInventory>(false)->Receive(
      *price.type.Get(), price.amount, core::analytics::LootTransactionReason::Other);
  Frames(1);
  const char* prestigeText = "LevelsMap/Ui/Window/Body/Panel/Prestige/Star/Level";
  const char* capacityText = "LevelsMap/Ui/Window/Body/Panel/Income/Max";
  EXPECT_EQ(Text(prestigeText), "1");
  // Kept from before the raise, because the data follows the current prestige level. The later
  // assertion that the new capacity differs matters: with equal tiers the label would match even
  // if it had not been refreshed.
  const int firstCapacity = cafe->GetPassiveIncomeData().capacity;
  EXPECT_EQ(Text(capacityText), std::to_string(firstCapacity));
  Tap(*prestigeUp);
  Frames(2);
  EXPECT_EQ(cafe->PrestigeLevel(), 2);
  EXPECT_EQ(Text(prestigeText), "2") << "the open window follows the prestige";
  // So does its income card, which now fills to the next tier's capacity.
  ASSERT_NE(cafe->GetPassiveIncomeData().capacity, firstCapacity);
  EXPECT_EQ(Text(capacityText), std::to_string(cafe->GetPassiveIncomeData().capacity));
  // The presenter hands out the card as a general view model; the cast reaches its income
  // interface and gives null if the card does not implement it.
  const auto* card = dynamic_cast<const modules::levels_map::data::IPassiveIncomeCard*>(
      host->World()
          .Find("LevelsMap/Ui/Window")
          ->GetComponent<UiCafeWindowPresenter>()
          ->PassiveIncomeCard());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Capacity(), cafe->GetPassiveIncomeData().capacity);
  // And the map behind it: the cafe's display shows a star more.
  const auto* display = KelLocator::Resolve<UiShowCafeData>(false)->Displays().front().Get();
  ASSERT_NE(display, nullptr);
  // Same data object, so the display and the window are known to speak of the same venue.
  ASSERT_EQ(display->CurrentData.Value(), cafe);
  const auto* face = display->Owner().GetComponentInChildren<UiCafeDataView>();
  ASSERT_NE(face, nullptr);
  ASSERT_GE(face->_stars.size(), 2u);
  int lit = 0;
  // Adds 1 for each star showing the sprite named by _defaultStar, which is how a lit star is told
  // from an unlit one. At prestige 2 the sum is 2, however many stars the face has.
  for (const auto& star : face->_stars) lit += star.Get()->Sprite() == face->_defaultStar.name;
  EXPECT_EQ(lit, 2) << "the map's stars follow the prestige";
  const auto* prestige = KelLocator::Resolve<modules::prestige::UiPrestigeWindowModel>(false).Get();
  ASSERT_TRUE(prestige->Visible.Value());
  // The window tells of the venue being played, the eatery, whichever venue was raised.
  ASSERT_TRUE(prestige->Data.Value().has_value());
  // Still 1, although the cafe has just reached 2, which is what tells the two venues apart here.
  EXPECT_EQ(prestige->Data.Value()->CurrentPrestigeLevel, 1);
}

}  // namespace
}  // namespace bistro::app
