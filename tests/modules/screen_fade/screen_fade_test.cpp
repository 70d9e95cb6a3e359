/*
 * Checks the screen fade from model to image: FadeIn and FadeOut move the model's Fade value over
 * real time, and the presenter passes it to the view, which sets the image's alpha and whether it
 * catches input. The fixture wires the three on an inactive root and then activates it. Tests
 * either run frames or set Fade directly and read the image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/screen_fade/screen_fade_model.h"
#include "modules/screen_fade/screen_fade_presenter.h"
#include "modules/screen_fade/screen_fade_view.h"
#include "tests/modules/level_management/scene_flow_fixture.h"

namespace modules::screen_fade {
namespace {

using testing::NamedScenes;
using testing::SceneFlowWorld;

class ScreenFadeTest : public ::testing::Test {
 protected:
  // `scenes` is declared before `flow` because `flow` is built from it.
  ScreenFadeTest() : scenes({"venue"}), flow(scenes) {
    auto& root = flow.world->CreateObject("ScreenFade");
    root.SetActive(false);
    model = &root.AddComponent<ScreenFadeModel>();
    auto& imageObject = flow.world->CreateObject("Image", &root);
    image = &imageObject.AddComponent<engine::Image>();
    // Three different colour channels, so that a view which overwrote or swapped them would show.
    image->SetColor(engine::Color{0.1f, 0.2f, 0.3f, 1.0f});
    view = &root.AddComponent<ScreenFadeView>();
    view->_image = engine::Handle<engine::Image>(image);
    auto& presenter = root.AddComponent<ScreenFadePresenter>();
    presenter._screenFadeModel = engine::Handle<ScreenFadeModel>(model);
    presenter._screenFadeView = engine::Handle<ScreenFadeView>(view);
    root.SetActive(true);
    flow.Frames(1);  // the presenter clears the fade before its first frame
  }

  NamedScenes scenes;
  SceneFlowWorld flow;
  ScreenFadeModel* model = nullptr;
  ScreenFadeView* view = nullptr;
  engine::Image* image = nullptr;
};

// The default duration is 0.4 s. Twelve frames reach the middle, 0.5, and 25 frames make about
// 0.417 s, just past the end. "started" has to arrive inside the FadeIn call, before a frame has
// run.
TEST_F(ScreenFadeTest, FadeInReachesCoveredAfterTheDefaultDurationThenCompletesThenCallsBack) {
  std::vector<std::string> order;
  engine::Subscription started =
      model->FadeInStarted.Subscribe([&] { order.push_back("started"); });
  engine::Subscription completed =
      model->FadeInCompleted.Subscribe([&] { order.push_back("completed"); });
  flow.world->SetTimeScale(0.0f);  // fades run on real time
  model->FadeIn(std::nullopt, [&] { order.push_back("callback"); });
  EXPECT_EQ(order, std::vector<std::string>{"started"});
  flow.Frames(12);  // 0.2 s
  EXPECT_NEAR(model->Fade.Value(), 0.5f, 0.05f);
  flow.Frames(13);  // past 0.4 s
  EXPECT_FLOAT_EQ(model->Fade.Value(), 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"started", "completed", "callback"}));
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(image->GetColor().r, 0.1f);  // only the alpha changes
}

// The duration holds whatever the starting value: from 0.5 over 1 s, thirty frames leave 0.25. A
// fixed speed of one full fade per second would already be at zero there.
TEST_F(ScreenFadeTest, FadeOutFromHalfwayTakesTheWholeDuration) {
  model->Fade.SetValue(0.5f);
  int completed = 0;
  engine::Subscription s = model->FadeOutCompleted.Subscribe([&] { ++completed; });
  model->FadeOut(1.0f);
  flow.Frames(30);
  EXPECT_NEAR(model->Fade.Value(), 0.25f, 0.03f);
  EXPECT_EQ(completed, 0);
  flow.Frames(31);
  EXPECT_FLOAT_EQ(model->Fade.Value(), 0.0f);
  EXPECT_EQ(completed, 1);
}

// No frame runs between setting Fade and reading the image, so the change must pass through at
// once. A value of 1.5 is held to an alpha of 1.
TEST_F(ScreenFadeTest, TheImageBlocksInputWheneverTheScreenIsCoveredAtAll) {
  const struct {
    float fade;
    bool blocks;
    float alpha;
  } cases[] = {{0.0f, false, 0.0f}, {0.01f, true, 0.01f}, {1.0f, true, 1.0f}, {1.5f, true, 1.0f}};
  for (const auto& c : cases) {
    model->Fade.SetValue(c.fade);
    EXPECT_EQ(image->RaycastTarget(), c.blocks) << c.fade;
    EXPECT_FLOAT_EQ(image->GetColor().a, c.alpha) << c.fade;
  }
}

TEST_F(ScreenFadeTest, OverlappingFadesBothFinishAndBothCallBack) {
  int callbacks = 0;
  model->FadeIn(0.4f, [&] { ++callbacks; });
  flow.Frames(6);
  // This starts 0.1 s into the first fade and ends at 0.3 s, before the first one's 0.4 s. Neither
  // may cancel the other, or its callback would be lost.
  model->FadeOut(0.2f, [&] { ++callbacks; });
  flow.Frames(40);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(ScreenFadeTest, RegistersAsTheFadeService) {
  using core::dependency_management::KelLocator;
  // The locator returns the very model the fixture added, though no test code registered it.
  EXPECT_EQ(KelLocator::Resolve<ScreenFadeModel>(true).Get(), model);
}

}  // namespace
}  // namespace modules::screen_fade
