/*
 * Checks the growth percentage that the prestige window shows, and the timed animation that shows
 * it. The fixture builds the model, view and presenter by hand under an inactive root and
 * activates it once everything is connected. The tests pass data to the model's Show, let frames
 * run and read the result from the labels, the groups' alpha and the button's raycast flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/memory_prefs.h"
#include "modules/prestige/ui_prestige_window_model.h"
#include "modules/prestige/ui_prestige_window_presenter.h"
#include "modules/prestige/ui_prestige_window_view.h"
#include "tests/modules/progression/progression_fixture.h"

namespace modules::prestige {
namespace {

// Fills only the levels and the two capacities; other fields keep their defaults.
PrestigeWindowData Raise(int level, int capacityBefore, int capacityAfter) {
  PrestigeWindowData data;
  data.CurrentPrestigeLevel = level;
  data.PreviousPrestigeLevel = level - 1;
  data.PreviousIncomeData.capacity = capacityBefore;
  data.CurrentIncomeData.capacity = capacityAfter;
  return data;
}

// Two cases land on a half: 800 to 900 is 12.5 percent and gives 12, while 200 to 227 is 13.5 and
// gives 14. A loss stays negative, -33.3 becoming -33, and a capacity of 0 before gives 0, as
// there is no base to divide by.
TEST(PrestigePercent, TheCapacityGrowthIsRoundedHalfToEven) {
  struct Case {
    int before;
    int after;
    int percent;
  };
  for (const Case c :
       {Case{1000, 1500, 50}, Case{1000, 1000, 0}, Case{800, 900, 12}, Case{200, 227, 14},
        Case{1000, 2000, 100}, Case{1500, 1000, -33}, Case{0, 1000, 0}}) {
    EXPECT_EQ(UiPrestigeWindowPresenter::IncomePercent(Raise(2, c.before, c.after)), c.percent)
        << c.before << " to " << c.after;
  }
}

// The window as a scene holds it: model, view with its groups, labels and button, presenter.
class PrestigeWindowTest : public ::testing::Test {
 protected:
  PrestigeWindowTest() {
    engine::World& world = run_.World();
    engine::GameObject& root = world.CreateObject("PrestigeWindow");
    // Inactive until the presenter has its model and view, so it does not start with empty
    // handles.
    root.SetActive(false);
    model_ = &root.AddComponent<UiPrestigeWindowModel>();
    view_ = &root.AddComponent<UiPrestigeWindowView>();
    auto& income = world.CreateObject("Income", &root);
    view_->_passiveIncomeGroup =
        engine::Handle<engine::CanvasGroup>(&income.AddComponent<engine::CanvasGroup>());
    view_->_passiveIncomePercent =
        engine::Handle<engine::TextLabel>(&income.AddComponent<engine::TextLabel>());
    auto& buttons = world.CreateObject("Buttons", &root);
    view_->_buttonGroup =
        engine::Handle<engine::CanvasGroup>(&buttons.AddComponent<engine::CanvasGroup>());
    button_ = &buttons.AddComponent<engine::Image>();
    view_->_button = engine::Handle<engine::Image>(button_);
    auto& level = world.CreateObject("Level", &root);
    level_ = &level.AddComponent<engine::TextLabel>();
    view_->_prestigeLevelOutput = engine::Handle<engine::TextLabel>(level_);
    auto& presenter = root.AddComponent<UiPrestigeWindowPresenter>();
    presenter._model = engine::Handle<UiPrestigeWindowModel>(model_);
    presenter._view = engine::Handle<UiPrestigeWindowView>(view_);
    root.SetActive(true);
    run_.Frames(1);
  }
  // Adding 0.5 before the cut rounds to the nearest frame, so a product just under a whole number
  // does not lose one: 0.1 seconds gives 6.5, cut to 6 frames.
  void Seconds(double seconds) { run_.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  std::string Percent() const { return view_->_passiveIncomePercent.Get()->Text(); }

  // Declared before run_, which is constructed with it and must be destroyed first.
  engine::MemoryPrefs prefs_;
  progression::testing::ProgressionWorld run_{prefs_};
  UiPrestigeWindowModel* model_ = nullptr;
  UiPrestigeWindowView* view_ = nullptr;
  engine::Image* button_ = nullptr;
  engine::TextLabel* level_ = nullptr;
};

TEST_F(PrestigeWindowTest, ItCountsUpToTheGrowthAndTakesPressesOnlyOnceAllIsShown) {
  model_->Show(Raise(3, 1000, 1500));
  run_.Frames(1);
  EXPECT_TRUE(model_->Visible.Value());
  EXPECT_EQ(level_->Text(), "3");
  EXPECT_EQ(Percent(), "+0%");
  EXPECT_FALSE(button_->RaycastTarget());
  Seconds(1.1 + 0.375);  // halfway through the count
  // substr skips the leading sign and stoi stops at the percent sign. The bounds are wide, so the
  // check needs a count under way but no exact value.
  const int halfway = std::stoi(Percent().substr(1));
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 40);
  // 1.475 is the time already spent above (1.1 + 0.375), so this brings the total to 2.5 seconds.
  Seconds(2.5 - 1.475);
  EXPECT_EQ(Percent(), "+50%");
  EXPECT_FALSE(button_->RaycastTarget()) << "still fading in at 2.5 s";
  Seconds(0.1);
  EXPECT_TRUE(button_->RaycastTarget());
  EXPECT_FLOAT_EQ(view_->_buttonGroup.Get()->Alpha(), 1.0f);

  model_->Close.Emit();
  EXPECT_FALSE(model_->Visible.Value());
}

TEST_F(PrestigeWindowTest, ANewRaiseWhileItAnimatesStartsTheWindowOver) {
  model_->Show(Raise(2, 1000, 1500));
  Seconds(2.0);
  // Equal capacities mean a growth of 0, so the final "+0%" shows that nothing of the first
  // raise's 50 percent is left.
  model_->Show(Raise(3, 1500, 1500));
  run_.Frames(1);
  EXPECT_EQ(level_->Text(), "3");
  EXPECT_FALSE(button_->RaycastTarget());
  // The income group must be hidden again, although the first run was already two seconds in.
  EXPECT_FLOAT_EQ(view_->_passiveIncomeGroup.Get()->Alpha(), 0.0f);
  // Longer than a full run, which the test above sees finished by about 2.6 seconds.
  Seconds(3.0);
  EXPECT_EQ(Percent(), "+0%");
  EXPECT_TRUE(button_->RaycastTarget());
}

}  // namespace
}  // namespace modules::prestige
