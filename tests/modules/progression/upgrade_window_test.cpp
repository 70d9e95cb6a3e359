/*
 * Walks a player onto a floor pad and checks that the upgrade window opens over the pad's node,
 * and that a card click pays for a step and raises the node. The fixture wires one window, its
 * three cards and one pad; each test then moves the player, runs frames and reads the observable
 * values of window and cards. The node in the assets is the shared state: its level decides which
 * cards can still be bought.
 */
#include "modules/progression/ui_upgrade_window_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_presenter.h"
#include "modules/progression/unit_trigger_enter_model.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

// The upgrade window with three cards over a node of three steps (100, 250, 600 money), and
// a pad for it on the floor at x = 0.
class UpgradeWindowTest : public ::testing::Test {
 protected:
  UpgradeWindowTest() {
    // PadAssets already holds the steps for 100 and 250; the third gives every card a step of its
    // own.
    assets.kitchen->upgrades.push_back(PadAssets::Price({{*assets.money, 600}}));
    engine::GameObject& root = w.world->CreateObject("UpgradeWindow");
    // Stays inactive until the presenter's card list is complete, and is activated only then.
    root.SetActive(false);
    window = &root.AddComponent<UiUpgradeWindowModel>();
    auto& presenter = root.AddComponent<UiUpgradeWindowPresenter>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& object = w.world->CreateObject("Card", &root);
      cards.push_back(&object.AddComponent<UiUpgradeTriggerCard>());
      presenter._cards.emplace_back(cards.back());
    }
    root.SetActive(true);
    changed = window->DataChanged.Subscribe([this] { ++rebuilds; });

    engine::GameObject& floor = w.world->CreateObject("ShoesPad");
    floor.SetActive(false);
    pad = &floor.AddComponent<UnitTriggerEnterModel>();
    pad->_node = engine::Handle<ProgressionNode>(assets.kitchen.get());
    // Titles go to the cards by position: the third entry is what cards[2] shows.
    pad->_upgradeDataList = {{{}, "ONE", ""}, {{}, "TWO", ""}, {{}, "THREE", ""}};
    floor.AddComponent<ShowUpgradeWindowOnTriggerEnter>();
    engine::GameObject& area = w.world->CreateObject("Area", &floor);
    area.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f, 1.0f, 2.0f);
    area.AddComponent<triggers::TriggerArea>().property = "ChannelTrigger";
    floor.SetActive(true);
    w.Frames(1);
  }

  // Notes whether the window was visible while the player stood on the pad, since walking off
  // hides it again before this returns.
  void StepOnAndOff() {
    w.MoveTo(0.0f);
    w.Frames(2);
    opened = window->Visible.Value();
    w.MoveTo(PadWorld::kAway);
    w.Frames(2);
  }

  // Declared before the world that is built from them, so they also outlive it.
  PadAssets assets;
  PadWorld w{assets};
  UiUpgradeWindowModel* window = nullptr;
  std::vector<UiUpgradeTriggerCard*> cards;
  UnitTriggerEnterModel* pad = nullptr;
  engine::Subscription changed;
  int rebuilds = 0;
  bool opened = false;
};

TEST_F(UpgradeWindowTest, CardNChargesStepNAndRaisesNLevels) {
  w.GiveMoney(1000);
  w.MoveTo(0.0f);
  w.Frames(2);
  ASSERT_TRUE(window->Visible.Value());
  EXPECT_EQ(cards[0]->PriceLabel.Value(), "100<sprite name=cash>");
  EXPECT_EQ(cards[2]->PriceLabel.Value(), "600<sprite name=cash>");
  EXPECT_EQ(cards[2]->Title.Value(), "THREE");
  EXPECT_EQ(cards[2]->Level.Value(), 3);

  cards[2]->ButtonClicked.Emit();
  EXPECT_EQ(assets.kitchen->Level().Value(), 3);
  // Only the third step is charged, 1000 - 600 = 400, not the sum of all three, although the node
  // climbs three levels.
  EXPECT_EQ(w.Money(), 400);
  EXPECT_FALSE(window->Visible.Value());
}

TEST_F(UpgradeWindowTest, ACardPastTheLastStepShowsMaxAndCannotBeBought) {
  w.GiveMoney(1000);
  assets.kitchen->SetLevel(1, false);
  w.MoveTo(0.0f);
  w.Frames(2);
  ASSERT_TRUE(window->Visible.Value());
  // Two steps are left: the third card would raise the node past its end.
  EXPECT_EQ(cards[1]->PriceLabel.Value(), "250<sprite name=cash>");
  EXPECT_EQ(cards[2]->PriceLabel.Value(), "MAX");
  EXPECT_FALSE(cards[2]->CanBuy.Value());
  // Emitted although CanBuy is false, so the refusal can't depend on a disabled button.
  cards[2]->ButtonClicked.Emit();
  EXPECT_EQ(assets.kitchen->Level().Value(), 1);
  EXPECT_EQ(w.Money(), 1000);
  EXPECT_TRUE(window->Visible.Value());

  // Levels count from the node's present one: the second card adds two, 1 + 2 = 3.
  cards[1]->ButtonClicked.Emit();
  EXPECT_EQ(assets.kitchen->Level().Value(), 3);
  // The node is at its end now: every card shows MAX.
  for (UiUpgradeTriggerCard* card : cards) EXPECT_EQ(card->PriceLabel.Value(), "MAX");
}

TEST_F(UpgradeWindowTest, OpensOnlyForAnAffordableStepAndKeepsTheCardsOfTheSameNode) {
  StepOnAndOff();
  EXPECT_FALSE(opened);  // 100 wanted, nothing held
  w.GiveMoney(150);
  StepOnAndOff();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(window->Visible.Value());  // walking off put it away
  StepOnAndOff();
  EXPECT_TRUE(opened);
  // One change over three visits: coming back to the same node at the same level doesn't rebuild
  // the cards.
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(cards[1]->CanBuy.Value());  // 250 wanted, 150 held
}

}  // namespace
}  // namespace modules::progression
