#include "app/bot_window_or_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace bistro::app {
namespace {

// The character walks 4 m/s; the window's taps take four seconds.
struct WindowCase {
  std::string name;
  long long card;
  long long pad;
  bool padsStep;  // the card sells the pad's own step
  float metres;
  double stand;
  bool buyCard;
};

class WindowOrWalkTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOrWalkTest, BuysThePadsStepFromTheWindowWhenThatIsCheaper) {
  const WindowCase& c = GetParam();
  const WindowOrWalk choice{c.card, c.padsStep, c.pad, c.metres, 4.0f, c.stand};
  EXPECT_EQ(choice.BuyCard(), c.buyCard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOrWalkTest,
    ::testing::Values(
        // 20 m is 5 s, plus the 4.6 s stand: the window's 4 s win.
        WindowCase{"FarPad", 100, 100, true, 20.0f, 4.6, true},
        // Even beside the pad the stand alone takes longer than the taps.
        WindowCase{"PadBesideTheCharacter", 100, 100, true, 0.0f, 4.6, true},
        // A pad that fills almost at once, a step away, is quicker on foot.
        WindowCase{"QuickPadNearby", 100, 100, true, 2.0f, 1.0, false},
        WindowCase{"QuickPadFarOff", 100, 100, true, 16.0f, 1.0, true},
        // A dearer card loses whatever the walk; a cheaper one wins at once.
        WindowCase{"CardDearerThanThePad", 120, 100, true, 40.0f, 4.6, false},
        WindowCase{"CardCheaperThanThePad", 80, 100, true, 0.0f, 4.6, true},
        // Another node's card waits for its turn, however cheap: the pad's money stays.
        WindowCase{"AnotherNodesCheaperCard", 10, 100, false, 40.0f, 4.6, false},
        WindowCase{"AnotherNodesCardAtThePadsPrice", 100, 100, false, 40.0f, 4.6, false}),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

}  // namespace
}  // namespace bistro::app
