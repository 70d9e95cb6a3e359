/*
 * Tests the celebration overlay from its start to the payout, both alone and with its listeners. A
 * run has two parts: the first ends when the collect button becomes interactable, the second
 * begins with the collect request and ends with the overlay hidden and idle. Tests usually build a
 * CelebrationWorld, adjust its rewards or settings, call Start(), and then wait with RunUntil()
 * for one of those states. Some let the experience trigger the celebration, others call
 * StartAnimation() directly to leave the level logic out.
 */
#include "modules/new_level_ui/ui_new_level_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/joystick/service_joystick.h"
#include "tests/modules/new_level_ui/celebration_world.h"

namespace modules::new_level_ui::testing {
namespace {

LevelWorld::Options ReadyToLevelUp() {
  LevelWorld::Options options;
  options.experience = 12;  // past the first row: level 1 is complete
  return options;
}

// Commands of the overlay in the order they were emitted.
struct Journal {
  // The callbacks capture this journal's address, so it must stay where it was built. Tests
  // declare it after the world, so it is destroyed before the overlay it listens to.
  explicit Journal(UiNewLevelAnimation& overlay) {
    for (auto& [name, command] :
         std::vector<std::pair<std::string, core::mvvm::ObservableCommand<>*>>{
             {"Started", &overlay.Started},
             {"Collected", &overlay.Collected},
             {"Finished", &overlay.Finished}}) {
      // The name is copied into the callback because the loop variable refers to a temporary list
      // that is gone after the loop.
      hooks.push_back(command->Subscribe([this, n = name] { heard.push_back(n); }));
    }
  }
  std::vector<std::string> heard;
  // Holds the subscriptions for as long as the journal lives, so that later commands are still
  // heard.
  std::vector<engine::Subscription> hooks;
};

TEST(UiNewLevelAnimationTest, StartingTwicePlaysOnce) {
  CelebrationWorld w(LevelWorld::Options{});
  Journal journal(*w.overlay);
  w.Start();
  w.overlay->StartAnimation();
  // Covers a second call in the same frame; the one after five seconds falls in the middle of the
  // first part, which lasts 8.8 seconds. Neither may emit "Started" again.
  w.overlay->StartAnimation();
  w.Seconds(5.0);
  w.overlay->StartAnimation();
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Started"}));
  EXPECT_TRUE(w.overlay->IsInProgress());
  EXPECT_TRUE(w.overlay->Owner().ActiveSelf());
}

TEST(UiNewLevelAnimationTest, TheLevelRisesOnlyAfterCollectAndTheFadeOutAndThenPays) {
  LevelWorld::Options options = ReadyToLevelUp();
  CelebrationWorld w(options);
  // The two amounts differ so that the balance shows which entry was paid. Leaving level 1 pays
  // the entry at index 1, hence 250 and not 100.
  w.reward->_moneyRewards = {LevelWorld::Reward({{engine::Handle(&w.money), 100}}),
                             LevelWorld::Reward({{engine::Handle(&w.money), 250}})};
  Journal journal(*w.overlay);
  w.Start();
  ASSERT_TRUE(w.RunUntil([&] { return w.overlay->IsInProgress(); }, 10));
  EXPECT_FALSE(w.bar->Visible.Value());

  ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
  EXPECT_EQ(w.level.Level().Value(), 1);
  w.TapCollect();
  ASSERT_EQ(journal.heard, (std::vector<std::string>{"Started", "Collected"}));
  // The second part takes 2.5 seconds. At 2.3 it is still fading, so the level must not have risen
  // yet.
  w.Seconds(2.3);
  EXPECT_EQ(w.level.Level().Value(), 1);
  EXPECT_TRUE(w.overlay->IsInProgress());

  ASSERT_TRUE(w.RunUntil([&] { return !w.overlay->IsInProgress(); }, 60));
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Started", "Collected", "Finished"}));
  EXPECT_EQ(w.level.Level().Value(), 2);
  EXPECT_TRUE(w.bar->Visible.Value());
  EXPECT_FALSE(w.overlay->Owner().ActiveSelf());
  EXPECT_FALSE(w.overlay->_references._blur->RaycastTarget());
  // The level has risen at this point but the money has not arrived. It is credited within the
  // next 0.4 seconds, so the two checks together fix the order.
  EXPECT_EQ(w.Balance(w.money), 0);
  w.Seconds(0.4);
  EXPECT_EQ(w.Balance(w.money), 250);
  // Level 2 is not complete at 12 of 25: no second celebration.
  w.Seconds(1.0);
  EXPECT_FALSE(w.overlay->IsInProgress());
  EXPECT_EQ(w.level.Level().Value(), 2);
}

TEST(UiNewLevelAnimationTest, CollectBeforeTheButtonIsInteractableDoesNothing) {
  CelebrationWorld w(ReadyToLevelUp());
  // The button appears right under the finger, before it may be pressed.
  w.overlay->_settings._hiddenButtonPosition = CelebrationWorld::kButtonShown;
  Journal journal(*w.overlay);
  w.Start();
  ASSERT_TRUE(w.RunUntil([&] { return w.overlay->IsInProgress(); }, 10));
  ASSERT_TRUE(w.RunUntil([&] { return w.buttonImage->Owner().ActiveInHierarchy(); }));
  w.Frames(3);
  // An assert and not an expect: if the button were interactable already, the tap below would
  // prove nothing.
  ASSERT_FALSE(w.button->Interactable.Value());
  EXPECT_FALSE(w.buttonImage->RaycastTarget());
  w.TapCollect();
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Started"}));
  EXPECT_FALSE(w.overlay->IsCollecting());

  // The same tap at the same point works once the button is interactable, which shows that the
  // first one was aimed correctly.
  ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
  EXPECT_TRUE(w.buttonImage->RaycastTarget());
  w.TapCollect();
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Started", "Collected"}));
  // Once collecting, the button takes no more touches.
  EXPECT_FALSE(w.buttonImage->RaycastTarget());
}

TEST(UiNewLevelAnimationTest, ACollectRequestWhileIdleRaisesNothing) {
  CelebrationWorld w(LevelWorld::Options{});
  Journal journal(*w.overlay);
  w.Start();
  w.overlay->StartCollectAnimation();
  // Three seconds are longer than the 2.5 the collect part takes, so a part started by mistake
  // would have finished and been heard.
  w.Seconds(3.0);
  EXPECT_TRUE(journal.heard.empty());
  EXPECT_EQ(w.level.Level().Value(), 1);
}

TEST(UiNewLevelAnimationTest, BothPartsTakeTheirTimeOnTheFrameClock) {
  CelebrationWorld w(LevelWorld::Options{});
  w.Start();
  const NewLevelAnimationSettings& s = w.overlay->_settings;
  // The steps of the first part, one after the other; the blur, the glow, the flight, the
  // card move and the header bounce run beside them.
  const double firstPart =
      s._rotateStarDuration + s._flyStarDelay + s._backgroundStarDuration + s._flyStarDuration +
      s._scaleLevelStarDuration + s._lerpProgressFillDuration + s._cardMoveAnimationDelay +
      s._moveCardDuration + s._cardScaleAnimationDelay + s._scaleCardDuration + s._rotateCardDelay +
      s._rotateCardDuration + s._showButtonDelay + s._showButtonDuration;
  // Guards the sum itself. A change to a default duration fails here first, and not as an unclear
  // timing error below.
  ASSERT_NEAR(firstPart, 8.8, 1e-6);  // the defaults

  const double started = w.Now();
  w.overlay->StartAnimation();
  ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
  // The clock moves in whole frames, so the end may be noticed late. Two frames, about 0.033
  // seconds, are allowed for the whole sequence.
  EXPECT_NEAR(w.Now() - started, firstPart, 2.0 / 60.0);

  const double collected = w.Now();
  w.overlay->StartCollectAnimation();
  ASSERT_TRUE(w.RunUntil([&] { return !w.overlay->IsInProgress(); }));
  EXPECT_NEAR(w.Now() - collected, 2.5, 2.0 / 60.0);
}

TEST(UiNewLevelAnimationTest, TheFirstPartEndsWithTheCardTurnedAndTheButtonShown) {
  CelebrationWorld w(LevelWorld::Options{});
  w.Start();
  // The card is laid out by its rectangle: that is where it is drawn.
  const auto* cardRect = w.card->Owner().GetComponent<engine::RectTransform>();
  // The resting point is read before the animation starts, because the second part has to bring
  // the card back to exactly this place.
  const engine::Vec2 cardHome = cardRect->CanvasPivotPoint();
  EXPECT_NEAR(cardHome.x, 900.0f, 1e-3f);
  EXPECT_NEAR(cardHome.y, 2200.0f, 1e-3f);
  w.overlay->StartAnimation();
  ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
  const engine::Transform& card = w.card->CardTransform();
  EXPECT_NEAR(cardRect->CanvasPivotPoint().x, 540.0f, 1e-3f);
  EXPECT_NEAR(cardRect->CanvasPivotPoint().y, 1200.0f, 1e-3f);
  EXPECT_NEAR(card.LocalScale().x, 2.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared. It is 1 when the card is turned by exactly 180 degrees.
  EXPECT_GT(std::abs(glm::dot(card.LocalRotation(), engine::QuatFromEuler({0.0f, 180.0f, 0.0f}))),
            0.9999f);
  EXPECT_TRUE(w.card->_frontSide->ActiveSelf());
  EXPECT_FALSE(w.card->_backSide->ActiveSelf());
  const auto& r = w.overlay->_references;
  // The world starts at level 1, and the text already names the level to come, although the level
  // itself rises only after collecting.
  EXPECT_EQ(r._levelOutput->Text(), "2");
  EXPECT_NEAR(r._progressFill->FillAmount(), 0.75f, 1e-4f);
  EXPECT_FALSE(r._animatedStar->Owner().ActiveSelf());
  EXPECT_TRUE(r._nextLevelStar->Owner().ActiveSelf());
  EXPECT_NEAR(r._blur->GetColor().a, 0.5f, 1e-4f);
  const auto* rect = w.button->Rect();
  EXPECT_EQ(rect->AnchoredPosition(), CelebrationWorld::kButtonShown);

  // The second part has to undo the first, so the checks below mirror those above: card at home,
  // scale 1, front hidden, button away and the root fully transparent.
  w.overlay->StartCollectAnimation();
  ASSERT_TRUE(w.RunUntil([&] { return !w.overlay->IsInProgress(); }));
  EXPECT_NEAR(cardRect->CanvasPivotPoint().x, cardHome.x, 1e-3f);
  EXPECT_NEAR(cardRect->CanvasPivotPoint().y, cardHome.y, 1e-3f);
  EXPECT_NEAR(card.LocalScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(w.card->_frontSide->ActiveSelf());
  EXPECT_EQ(rect->AnchoredPosition(), CelebrationWorld::kButtonHidden);
  EXPECT_NEAR(r._canvasGroupRoot->Alpha(), 0.0f, 1e-4f);
}

// One row of the card test: the player level at the start and what the card must then show. The
// level serves as index into both the overlay's entries and the reward list.
struct CardCase {
  int playerLevel;
  std::string title;
  std::string firstLine;
  bool secondLineShown;
};

class RewardsCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(RewardsCardTest, ShowsTheComingRewardUnderTheLookOfTheLevelBeingLeft) {
  LevelWorld::Options options;
  options.initialPlayerLevel = GetParam().playerLevel;
  CelebrationWorld w(options);
  // Traced for level 1: the entry at index 1 holds 12500 money and 5 gems, so the first line reads
  // "+ 12.5k" and the second "+ 5". Level 2 takes the single 300, and its second line has to be
  // disabled.
  w.reward->_moneyRewards = {
      LevelWorld::Reward({{engine::Handle(&w.money), 100}}),
      LevelWorld::Reward({{engine::Handle(&w.money), 12500}, {engine::Handle(&w.gems), 5}}),
      LevelWorld::Reward({{engine::Handle(&w.money), 300}})};
  w.Start();
  w.overlay->StartAnimation();
  w.Frames(2);
  EXPECT_EQ(w.title->Text(), GetParam().title);
  EXPECT_EQ(w.icon->Sprite(), "card_" + std::to_string(GetParam().playerLevel));
  EXPECT_EQ(w.lines[0]->_moneyOutput->Text(), GetParam().firstLine);
  EXPECT_EQ(w.lines[0]->_moneyIcon->Sprite(), "money_icon");
  EXPECT_TRUE(w.lines[0]->_moneyOutput->Enabled());
  EXPECT_EQ(w.lines[1]->_moneyOutput->Enabled(), GetParam().secondLineShown);
  if (GetParam().secondLineShown) {
    EXPECT_EQ(w.lines[1]->_moneyOutput->Text(), "+ 5");
    EXPECT_EQ(w.lines[1]->_moneyIcon->Sprite(), "gems_icon");
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RewardsCardTest,
                         ::testing::Values(CardCase{1, "Level 1", "+ 12.5k", true},
                                           CardCase{2, "Level 2", "+ 300", false},
                                           CardCase{0, "Level 0", "+ 100", false}));

TEST(UiNewLevelAnimationListenersTest, AfterTheCelebrationAdvertsComeForwardAndTheCharacterCheers) {
  CelebrationWorld w(ReadyToLevelUp());
  w.Start();
  // Taken before the celebration begins, so the check after the first part shows that the advert
  // timer has not moved in the meantime.
  const float before = w.interstitial->TimerActive;
  ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
  EXPECT_EQ(w.interstitial->TimerActive, before);
  EXPECT_FALSE(w.animator->IsTriggerSet(engine::Animator::StringToHash("OnLevel")));
  w.TapCollect();
  // Both listeners are checked only after the overlay has gone idle, because neither may react
  // while the celebration is still on the screen.
  ASSERT_TRUE(w.RunUntil([&] { return !w.overlay->IsInProgress(); }));
  EXPECT_EQ(w.interstitial->TimerActive, static_cast<float>(w.interstitial->forwardedTimeout));
  EXPECT_TRUE(w.animator->IsTriggerSet(engine::Animator::StringToHash("OnLevel")));
}

TEST(UiNewLevelAnimationListenersTest, TheStartLetsGoOfTheJoystickAndHidesTheBar) {
  CelebrationWorld w(LevelWorld::Options{});
  engine::GameObject& surface = w.Inactive("JoystickSurface");
  auto& joystick = surface.AddComponent<joystick::ServiceJoystick>();
  surface.SetActive(true);
  w.Start();
  engine::PointerEventData press;
  press.position = {300.0f, 300.0f};
  joystick.OnPointerDown(press);
  ASSERT_TRUE(joystick.Pressed());
  ASSERT_TRUE(w.bar->Visible.Value());

  w.overlay->StartAnimation();
  // No frame runs between the start and these checks: the joystick and the bar have to react
  // within the call itself.
  EXPECT_FALSE(joystick.Pressed());
  EXPECT_FALSE(w.bar->Visible.Value());
}

TEST(UiNewLevelAnimationListenersTest, TwoLevelsOwedPlayTwoCelebrations) {
  LevelWorld::Options options;
  // The rows are compared with the total experience and not added up: 30 reaches 10 and 25 but not
  // 50. So two levels are owed and the third is not.
  options.experience = 30;  // both rows (10, 25) complete
  options.requirements = {10, 25, 50};
  CelebrationWorld w(options);
  w.Start();
  for (int expected = 2; expected <= 3; ++expected) {
    ASSERT_TRUE(w.RunUntil([&] { return w.button->Interactable.Value(); }));
    w.TapCollect();
    // Each round waits for the level and not for an idle overlay, since the next celebration is
    // already owed when the first one ends.
    ASSERT_TRUE(w.RunUntil([&] { return w.level.Level().Value() == expected; }));
  }
  // Leaves time for a third celebration to start by mistake; level 3 has to be the end.
  w.Seconds(2.0);
  EXPECT_FALSE(w.overlay->IsInProgress());
  EXPECT_EQ(w.level.Level().Value(), 3);
}

}  // namespace
}  // namespace modules::new_level_ui::testing
