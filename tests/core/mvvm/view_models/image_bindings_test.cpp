/*
 * Tests the bindings around an Image: clicks that feed commands and flags in the view model, and
 * values that set its colour, fill or sprite. Click tests send pointer events through the input
 * queue, and the event system, canvas and raycaster built in the fixture carry them to the view
 * during a frame. Value tests need no frame, since setting a property updates the image at once.
 * Colour is read in two places: the CanvasRenderer for the press tint and the Image for bound
 * colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ez_tween/gradient.h"
#include "core/mvvm/view_models/unity_image/bind_image.h"
#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/core/mvvm/view_models/render_binding_fixture.h"

namespace core::mvvm::view_models {
namespace {

using namespace unity_image;
using engine::Color;
using engine::PointerPhase;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The model is a canvas; the view is a 100 x 100 image in its middle (screen 1080 x 2340).
class ImageBindingsTest : public RenderBindingFixture {
 protected:
  ImageBindingsTest() {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::GraphicRaycaster>();
    view.AddComponent<engine::RectTransform>();
    view.AddComponent<engine::Image>();
  }
  void Pointer(PointerPhase phase, Vec2 at = kCentre) {
    // The event waits in the queue until the frame below processes it, so one call sends one phase
    // and its effect can be checked on return.
    world.GetInput().QueuePointer(engine::PointerEvent{phase, 0, at});
    world.Frame(kFrame);
  }
  void Click() {
    Pointer(PointerPhase::kDown);
    Pointer(PointerPhase::kUp);
  }
  Color Tint() { return view.GetComponent<engine::CanvasRenderer>()->GetColor(); }
  engine::Image& Img() { return *view.GetComponent<engine::Image>(); }

  // Half of 1080 x 2340. It is static because a default argument cannot use a non-static member,
  // and it may follow Pointer because default arguments see the complete class.
  static constexpr Vec2 kCentre{540.0f, 1170.0f};
};

TEST_F(ImageBindingsTest, ClickTintsWhilePressedAndEmitsOnClick) {
  Bind<BindImageClick>("Poke");
  int pokes = 0;
  auto sub = vm.Poke.Subscribe([&] { ++pokes; });
  Pointer(PointerPhase::kDown);
  EXPECT_EQ(Tint(), kGrey);
  EXPECT_EQ(pokes, 0);
  Pointer(PointerPhase::kUp);
  EXPECT_EQ(Tint(), engine::kColorWhite);
  EXPECT_EQ(pokes, 1);

  Pointer(PointerPhase::kDown);
  // The image covers 490..590 by 1120..1220, so (10, 10) lies well outside it.
  Pointer(PointerPhase::kUp, {10, 10});
  EXPECT_EQ(Tint(), engine::kColorWhite) << "released away: light again";
  EXPECT_EQ(pokes, 1) << "but no click";
}

TEST_F(ImageBindingsTest, ClickWithAnArgumentEmitsIt) {
  Bind<BindImageClickArgInt>("Pick", [](auto& b) { b.arg = 3; });
  std::vector<int> picks;
  auto sub = vm.Pick.Subscribe([&](int v) { picks.push_back(v); });
  Click();
  Click();
  EXPECT_EQ(picks, (std::vector<int>{3, 3}));
}

TEST_F(ImageBindingsTest, ClickSetsTheFlagToItsTarget) {
  vm.Flag.SetValue(true);
  Bind<BindImageClickBoolSet>("Flag", [](auto& b) { b.targetValue = false; });
  Click();
  EXPECT_FALSE(vm.Flag.Value());
  // A second click sets false again, where a toggle would bring back true.
  Click();
  EXPECT_FALSE(vm.Flag.Value());
}

TEST_F(ImageBindingsTest, ToggleTwiceComesBackAndNotifiesEachTime) {
  Bind<BindImageClickBoolToggle>("Flag");
  std::vector<bool> seen;
  auto sub = vm.Flag.Subscribe([&](bool v) { seen.push_back(v); });
  Click();
  Click();
  EXPECT_FALSE(vm.Flag.Value());
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false})) << "the first is the subscription";
}

TEST_F(ImageBindingsTest, ClickOnAnUnboundPropertyOnlyTints) {
  Bind<BindImageClick>("Nothing");
  Pointer(PointerPhase::kDown);
  EXPECT_EQ(Tint(), kGrey);
  Pointer(PointerPhase::kUp);
  EXPECT_EQ(Tint(), engine::kColorWhite);
  // At least one and not exactly one: the test leaves open how often the missing property is
  // warned about, but it must not be logged as an error.
  EXPECT_GE(log.Count(engine::LogLevel::kWarning,
                      "ObservableCommand Nothing in ModelRenderLook not found (Property required)"),
            1);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(ImageBindingsTest, ValueBindingsDrawOnTheImage) {
  Bind<BindImageColor>("Tint");
  vm.Tint.SetValue(engine::kColorMagenta);
  EXPECT_EQ(Img().GetColor(), engine::kColorMagenta);

  // The bindings pile up on one image without clashing, because colour, fill and sprite are
  // separate properties.
  Bind<BindImageFill>("Progress");
  vm.Progress.SetValue(0.4f);
  EXPECT_FLOAT_EQ(Img().FillAmount(), 0.4f);

  Bind<BindImageContent>("Icon");
  vm.Icon.SetValue(engine::Sprite{"coin"});
  EXPECT_EQ(Img().Sprite(), "coin");
}

TEST_F(ImageBindingsTest, ToggleAndGradientBindingsPickTheirConfiguredLook) {
  Bind<BindImageToggle>("Flag", [](auto& b) {
    b.onTrue = engine::Sprite{"on"};
    b.onFalse = engine::Sprite{"off"};
  });
  EXPECT_EQ(Img().Sprite(), "off");
  vm.Flag.SetValue(true);
  EXPECT_EQ(Img().Sprite(), "on");

  Bind<BindImageColorToggle>("Flag", [](auto& b) {
    b.onTrue = engine::kColorGreen;
    b.onFalse = engine::kColorRed;
  });
  // The flag is already true when this binding is created, so green shows without a further
  // change.
  EXPECT_EQ(Img().GetColor(), engine::kColorGreen);
  vm.Flag.SetValue(false);
  EXPECT_EQ(Img().GetColor(), engine::kColorRed);

  // This binding writes the same image colour as the colour toggle, so the last write wins; Flag
  // is not touched again and the gradient's colour stands. Halfway between red (1, 0, 0) and blue
  // (0, 0, 1) is (0.5, 0, 0.5), and the empty second list leaves alpha at 1.
  Bind<BindImageColorGradient>("Progress", [](auto& b) {
    b.gradient = ez_tween::Gradient({{engine::kColorRed, 0}, {engine::kColorBlue, 1}}, {});
  });
  vm.Progress.SetValue(0.5f);
  EXPECT_TRUE(engine::Approximately(Img().GetColor(), Color(0.5f, 0, 0.5f, 1)));
}

}  // namespace
}  // namespace core::mvvm::view_models
