/*
 * Tests the progression window from the face of a single card up to a quest that leads the player
 * through it. The fixture puts a window and a list with two tabs into a PadWorld, and the tests
 * press buttons by emitting their signals. A purchase changes the node and the balance at once,
 * but the list is rebuilt after a pause, so tests let time pass and then look the card up again.
 * The ready badge is refreshed by frames, while the list can also be asked directly.
 */
#include "modules/progression/model_progression_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/progression/model_level_progression_tab.h"
#include "modules/progression/model_ui_level_progression.h"
#include "modules/progression/progression_card.h"
#include "modules/quest_queue/quest_upgrade_ui.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

// A node of five steps, 10, 20, 30, 40 and 50 money.
std::unique_ptr<ProgressionNode> FiveStepNode(PadAssets& assets, const std::string& name) {
  auto node = assets.MakeNode(name + "-guid", name);
  // MakeNode supplies the guid and the names; its two steps are dropped so that the loop's prices
  // start at level 0.
  node->upgrades.clear();
  for (int price : {10, 20, 30, 40, 50}) {
    node->upgrades.push_back(PadAssets::Price({{*assets.money, price}}));
  }
  return node;
}

// The first three fields go into the card, the rest is the face expected from them. The bar is the
// level over the number of steps, so 2 of 5 gives 0.4.
struct CardCase {
  int level;
  std::vector<bool> allowRewarded;
  bool canPay;
  std::string levelLabel;
  float bar;
  std::string cost;
  bool buy;
  bool rewarded;
};

class CardFaceTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardFaceTest, ShowsLevelPriceAndButtons) {
  const CardCase& c = GetParam();
  PadAssets assets;
  PadWorld w(assets);
  auto node = FiveStepNode(assets, "Oven");
  // The node is not part of the assets, so PadWorld has not loaded it.
  node->Load(assets.prefs);
  node->SetLevel(c.level, false);
  const CardFace face = DescribeCard(*node, c.allowRewarded, c.canPay);
  EXPECT_EQ(face.levelLabel, c.levelLabel);
  EXPECT_FLOAT_EQ(face.levelBar, c.bar);
  EXPECT_EQ(face.costLabel, c.cost);
  EXPECT_EQ(face.buyVisible, c.buy);
  EXPECT_EQ(face.rwVisible, c.rewarded);
}

// Read by the current level: no advert at levels 0 and 1, one from level 2 on.
const std::vector<bool> kFromTwo = {false, false, true};

// The two buttons are independent: at level 4 the player cannot pay, so the buy button is hidden
// while the advert still shows. An empty flag list offers no advert at all.
INSTANTIATE_TEST_SUITE_P(
    Levels, CardFaceTest,
    ::testing::Values(
        CardCase{0, kFromTwo, true, "0 / 5", 0.0f, "10<sprite name=cash>", true, false},
        CardCase{1, kFromTwo, false, "1 / 5", 0.2f, "20<sprite name=cash>", false, false},
        CardCase{2, kFromTwo, true, "2 / 5", 0.4f, "30<sprite name=cash>", true, true},
        // Past the array the last entry holds.
        CardCase{3, kFromTwo, true, "3 / 5", 0.6f, "40<sprite name=cash>", true, true},
        CardCase{4, kFromTwo, false, "4 / 5", 0.8f, "50<sprite name=cash>", false, true},
        CardCase{3, {}, true, "3 / 5", 0.6f, "40<sprite name=cash>", true, false},
        // The last level sells nothing, whatever the balance and the advert flags.
        CardCase{5, kFromTwo, true, "5 / 5", 1.0f, "MAX", false, false}));

// A venue's progression window over two tabs, with a rich player.
class ProgressionWindowTest : public ::testing::Test {
 protected:
  ProgressionWindowTest() {
    bag->Load(assets.prefs);
    // PadWorld has already loaded the kitchen, so the parent's level is known when this child is
    // loaded. With the kitchen below 2, the node starts out locked.
    locked->parent = engine::Handle<ProgressionNode>(assets.kitchen.get());
    locked->parentLevel = 2;
    locked->Load(assets.prefs);
    staff.titleLabel = "STAFF";
    staff.groups = {Group("YOU", {bag.get()}), Group("LATER", {locked.get()})};
    kitchenTab.titleLabel = "KITCHEN";
    kitchenTab.groups = {Group("MACHINES", {assets.kitchen.get(), locked.get()})};

    engine::GameObject& root = w.world->CreateObject("Window");
    // Kept inactive until the list has its tabs, so that window and list come up with their
    // content in place.
    root.SetActive(false);
    window = &root.AddComponent<ModelProgressionWindow>();
    engine::GameObject& frame = w.world->CreateObject("Frame", &root);
    list = &frame.AddComponent<ModelUILevelProgression>();
    list->tabs = {engine::Handle<DataProgressionCardList>(&staff),
                  engine::Handle<DataProgressionCardList>(&kitchenTab)};
    root.SetActive(true);
    // Gives the window one update, so its values are set before a test reads them.
    w.Frames(1);
  }

  // The analytics name doubles as the card title, so the titles tests expect are the names given
  // to FiveStepNode and MakeNode.
  static DataProgressionCardGroup Group(const std::string& header,
                                        std::vector<ProgressionNode*> nodes) {
    DataProgressionCardGroup group;
    group.headerLabel = header;
    for (ProgressionNode* node : nodes) {
      DataProgressionCard card;
      card.title = node->analyticsName;
      card.node = engine::Handle<ProgressionNode>(node);
      group.cards.push_back(card);
    }
    return group;
  }

  // The header labels and card titles shown, in order.
  std::vector<std::string> Shown() const {
    // Headers get a leading # so that a header cannot pass for a card with the same text. Handles
    // whose object is gone are skipped.
    std::vector<std::string> shown;
    for (const auto& handle : list->Cards()) {
      const engine::GameObject* object = handle.Get();
      if (object == nullptr) continue;
      if (const auto* header = object->GetComponent<ProgressionHeader>()) {
        shown.push_back("#" + header->HeaderLabel.Value());
      } else if (const auto* card = object->GetComponent<ProgressionCard>()) {
        shown.push_back(card->Title.Value());
      }
    }
    return shown;
  }
  // Finds a card by the address of its node and gives null when the shown tab has none for it. A
  // rebuild replaces the cards, so call this again after each one and do not keep the old pointer.
  ProgressionCard* CardOf(const ProgressionNode& node) const {
    for (const auto& handle : list->Cards()) {
      engine::GameObject* object = handle.Get();
      auto* card = object != nullptr ? object->GetComponent<ProgressionCard>() : nullptr;
      if (card != nullptr && card->Data().node.Get() == &node) return card;
    }
    return nullptr;
  }

  // The order of these members matters: the world needs the assets, and both nodes are priced in
  // the assets' money by their initializers.
  PadAssets assets;
  PadWorld w{assets};
  std::unique_ptr<ProgressionNode> bag = FiveStepNode(assets, "Bag");
  std::unique_ptr<ProgressionNode> locked = FiveStepNode(assets, "Cashier");
  DataProgressionCardList staff;
  DataProgressionCardList kitchenTab;
  ModelProgressionWindow* window = nullptr;
  ModelUILevelProgression* list = nullptr;
};

TEST_F(ProgressionWindowTest, OpensOnTheFirstTabAndLeavesLockedNodesOut) {
  window->BtnShow.Emit();
  EXPECT_TRUE(window->Visible().Value());
  EXPECT_EQ(list->TitleLabel.Value(), "STAFF");
  // The group whose only node is locked shows neither header nor card.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"#YOU", "Bag"}));

  list->ShowTab(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"#MACHINES", "Kitchen"}));
  assets.kitchen->SetLevel(2, false);
  // The same tab is shown again on purpose: that rebuilds the list, which now includes the
  // unlocked cashier.
  list->ShowTab(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"#MACHINES", "Kitchen", "Cashier"}));

  window->BtnHide.Emit();
  EXPECT_FALSE(window->Visible().Value());
}

TEST_F(ProgressionWindowTest, BadgeTellsWhetherAnyCardCanBeBought) {
  w.Frames(1);
  EXPECT_FALSE(window->AnyReady.Value());
  w.GiveMoney(10);
  w.Frames(1);
  EXPECT_TRUE(window->AnyReady.Value());  // the bag's first step costs 10
  // The bag has sold all five steps, so the 10 money can now only be of use for the cashier.
  bag->SetLevel(5, false);
  assets.kitchen->SetLevel(2, false);
  w.Frames(1);
  // The kitchen is at its end and the cashier's first step costs 10, but it is unlocked now.
  EXPECT_TRUE(window->AnyReady.Value());
  // With the cashier at its end too, no card has a step left to sell, so the badge goes off though
  // the money is still there.
  locked->SetLevel(5, false);
  w.Frames(1);
  EXPECT_FALSE(window->AnyReady.Value());
}

// The answer is kept between frames: each change it read, on its own, must move it.
TEST_F(ProgressionWindowTest, BadgeFollowsEachChangeOfWhatItRead) {
  // Asks the list directly and for the staff tab alone, so a change must show without a frame in
  // between.
  const auto staffReady = [this] { return list->Ready(&staff); };
  bag->SetLevel(1, false);  // the next step costs 20
  w.GiveMoney(15);
  w.Frames(1);
  EXPECT_FALSE(window->AnyReady.Value());
  // 15 + 5 is exactly the price of 20, and an exact balance is enough to buy.
  w.GiveMoney(5);
  EXPECT_TRUE(staffReady());
  w.Frames(1);
  EXPECT_TRUE(window->AnyReady.Value());
  bag->SetLevel(2, false);  // 30 now
  EXPECT_FALSE(staffReady());
  // The cashier's first step costs 10 once the kitchen, a card of the other tab only,
  // reaches its level.
  assets.kitchen->SetLevel(2, false);
  EXPECT_TRUE(staffReady());
  // Locked again below that level, though its own level stays.
  assets.kitchen->SetLevel(1, false);
  EXPECT_FALSE(staffReady());
  assets.kitchen->SetLevel(2, false);
  EXPECT_TRUE(staffReady());
  // Leaves 20 - 15 = 5, less than the cashier's 10 and the bag's 30, so a change of balance alone
  // must turn the answer.
  w.inventory->Account().Pay(*assets.money, 15);
  EXPECT_FALSE(staffReady());
  w.Frames(1);
  EXPECT_FALSE(window->AnyReady.Value());
}

TEST_F(ProgressionWindowTest, BuyingPaysRaisesAndRefreshesTheListAfterAPause) {
  w.GiveMoney(35);
  window->BtnShow.Emit();
  ProgressionCard* card = CardOf(*bag);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->BuyVisible.Value());
  // Takes 10 of the 35 and raises the bag from 0 to 1; both show at once, without a frame.
  card->BtnBuy.Emit();
  EXPECT_EQ(bag->Level().Value(), 1);
  EXPECT_EQ(w.Money(), 25);
  // The shown card keeps the old face until the list is rebuilt.
  EXPECT_EQ(card->CostLabel.Value(), "10<sprite name=cash>");
  // Three frames lie within the pause, so the same card object is still there. The rebuild has to
  // come by 0.15 seconds in all.
  w.Seconds(0.05);
  EXPECT_EQ(CardOf(*bag), card);
  w.Seconds(0.1);
  ProgressionCard* fresh = CardOf(*bag);
  ASSERT_NE(fresh, nullptr);
  // A different address shows that the list made a new card and did not just refresh the old one.
  EXPECT_NE(fresh, card);
  EXPECT_EQ(fresh->CostLabel.Value(), "20<sprite name=cash>");
  EXPECT_EQ(fresh->LevelLabel.Value(), "1 / 5");

  fresh->BtnBuy.Emit();  // 20 of the 25 left
  w.Seconds(0.2);
  ProgressionCard* poorer = CardOf(*bag);
  ASSERT_NE(poorer, nullptr);
  EXPECT_FALSE(poorer->BuyVisible.Value());
  // The signal can be emitted although the button is hidden, so the purchase itself has to check
  // the balance.
  poorer->BtnBuy.Emit();  // 30 wanted, 5 held: nothing happens
  w.Seconds(0.2);
  EXPECT_EQ(bag->Level().Value(), 2);
  EXPECT_EQ(w.Money(), 5);
}

TEST_F(ProgressionWindowTest, TheLastStepLeavesACardThatShowsMaxAndSellsNothing) {
  // One step is left, at 50, so a single purchase takes the bag to its end and leaves 500 - 50 =
  // 450.
  bag->SetLevel(4, false);
  w.GiveMoney(500);
  window->BtnShow.Emit();
  CardOf(*bag)->BtnBuy.Emit();
  w.Seconds(0.2);
  ProgressionCard* card = CardOf(*bag);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->CostLabel.Value(), "MAX");
  EXPECT_EQ(card->LevelLabel.Value(), "5 / 5");
  EXPECT_FALSE(card->BuyVisible.Value());
  EXPECT_FALSE(card->RwVisible.Value());
  // Money is plentiful here, so only the missing next step can stop this press.
  card->BtnBuy.Emit();
  w.Frames(2);
  EXPECT_EQ(bag->Level().Value(), 5);
  EXPECT_EQ(w.Money(), 450);
}

}  // namespace
}  // namespace modules::progression

namespace modules::progression {
namespace {

// Groups the three hints so that one comparison shows that exactly the expected one is lit.
struct HintFlags {
  bool step1;
  bool step2;
  bool step3;
  bool operator==(const HintFlags&) const = default;
};

HintFlags FlagsOf(const quest_queue::QuestUpgradeUI& quest) {
  return {quest.Step1.Value(), quest.Step2.Value(), quest.Step3.Value()};
}

// The quest walks the player through the window: open it, pick the kitchen tab, buy. Only
// the level counts for completion, and the hints hold still while the quest is not shown.
TEST_F(ProgressionWindowTest, AMenuQuestHintsEachStepAndIsDoneAtItsLevel) {
  auto& quest = w.world->CreateObject("Quest").AddComponent<quest_queue::QuestUpgradeUI>();
  quest.window = engine::Handle<ModelProgressionWindow>(window);
  quest.tabIndex = 1;
  quest.node = engine::Handle<ProgressionNode>(assets.kitchen.get());
  // Set relative to the current level, so that a single purchase completes the quest.
  quest.targetLevel = assets.kitchen->Level().Value() + 1;
  w.Frames(1);
  // The quest is not shown yet, so no hint is lit even though the window is closed.
  EXPECT_EQ(FlagsOf(quest), (HintFlags{false, false, false}));

  quest.Visible.SetValue(true);
  // Hints are brought up to date by a frame, so each change below is followed by one before they
  // are read.
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{true, false, false}));
  window->BtnShow.Emit();
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{false, true, false}));  // opened on the staff tab
  list->ShowTab(1);
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{false, false, true}));
  list->ShowTab(0);
  // Going back to the wrong tab brings the second hint back: the hints follow the window's present
  // state and do not only move forward.
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{false, true, false}));

  list->ShowTab(1);
  w.GiveMoney(1000);
  w.Frames(1);
  // Being able to pay is not enough: the level has not changed yet.
  EXPECT_FALSE(quest.Done());
  ProgressionCard* card = CardOf(*assets.kitchen);
  ASSERT_NE(card, nullptr);
  card->BtnBuy.Emit();
  // No frame has run since the purchase, so Done answers from the node's level at the time of the
  // call.
  EXPECT_TRUE(quest.Done());

  window->BtnHide.Emit();
  // Hidden in the same frame as the window closes, so the hints must keep their last state and not
  // fall back to the first.
  quest.Visible.SetValue(false);
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{false, false, true}));
  // Shown again, the hints catch up with the closed window and the first one lights, although the
  // target level has been reached.
  quest.Visible.SetValue(true);
  w.Frames(1);
  EXPECT_EQ(FlagsOf(quest), (HintFlags{true, false, false}));
}

}  // namespace
}  // namespace modules::progression
