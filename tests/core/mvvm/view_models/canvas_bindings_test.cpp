/*
 * Tests two bindings that show or hide a canvas from a bool. One switches the canvas parts at
 * once; the other runs a 0.3 s transition that moves, scales and fades a window, and holds back
 * input until a show is done. The translate tests step world.Frame and compare the pose with
 * values worked out from the off pose and the elapsed time. There the canvas comes on at the start
 * of a show but goes off only at the end of a hide.
 */
#include <gtest/gtest.h>

#include "core/ez_tween/animation_curve.h"
#include "core/mvvm/view_models/unity_canvas/bind_canvas.h"
#include "core/mvvm/view_models/unity_canvas/bind_canvas_translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "tests/core/mvvm/view_models/stock_binding_fixture.h"

namespace core::mvvm::view_models::unity_canvas {
namespace {

using engine::Vec2;

class CanvasBindingsTest : public StockBindingFixture {
 protected:
  // Members are initialised in declaration order. The window is created here, ahead of any child a
  // test adds later, and is the one BindCanvasTranslate picks when none is configured.
  CanvasBindingsTest()
      : canvas(item.AddComponent<engine::Canvas>()),
        group(item.AddComponent<engine::CanvasGroup>()),
        raycaster(item.AddComponent<engine::GraphicRaycaster>()),
        window(world.CreateObject("window", &item).AddComponent<engine::RectTransform>()) {}

  // Holds only if all three parts agree with the argument; in a mixed state it is false for both
  // true and false. The scaler is left out because the fixture does not add one.
  bool AllEnabled(bool enabled) const {
    return canvas.Enabled() == enabled && group.Enabled() == enabled &&
           raycaster.Enabled() == enabled;
  }

  engine::Canvas& canvas;
  engine::CanvasGroup& group;
  engine::GraphicRaycaster& raycaster;
  engine::RectTransform& window;
};

TEST_F(CanvasBindingsTest, CanvasSwitchesItsPartsTogetherOnlyOnAChange) {
  vm.Flag.SetValue(true);
  Bind<BindCanvas>("Flag");
  auto* scaler = item.GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler, nullptr);  // already in that state: nothing looked up or added
  // The first real change makes the binding gather its parts, and the missing CanvasScaler is
  // added on the way.
  vm.Flag.SetValue(false);
  scaler = item.GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_TRUE(AllEnabled(false));
  EXPECT_FALSE(scaler->Enabled());
  vm.Flag.SetValue(true);
  EXPECT_TRUE(AllEnabled(true));
  EXPECT_TRUE(scaler->Enabled());
  raycaster.SetEnabled(false);  // something else turned it off
  vm.Flag.Touch();              // true again: the canvas is already on, nothing happens
  EXPECT_FALSE(raycaster.Enabled());
}

class CanvasTranslateTest : public CanvasBindingsTest {
 protected:
  // The shown pose is position 0, scale 1, alpha 1; the hidden pose set here is y -400, scale 0.5,
  // alpha 0. At progress k, y is -400 + 400k and scale is 0.5 + 0.5k.
  BindCanvasTranslate& BindTranslate() {
    return Bind<BindCanvasTranslate>("Flag", [](auto& b) {
      b.offPos = Vec2(0.0f, -400.0f);
      b.offScale = Vec2(0.5f, 0.5f);
    });
  }
  void ExpectWindow(Vec2 pos, float scale, float alpha) const {
    EXPECT_NEAR(window.AnchoredPosition().x, pos.x, 1e-3f);
    EXPECT_NEAR(window.AnchoredPosition().y, pos.y, 1e-3f);
    EXPECT_NEAR(window.Owner().Tf().LocalScale().x, scale, 1e-4f);
    EXPECT_NEAR(window.Owner().Tf().LocalScale().y, scale, 1e-4f);
    EXPECT_NEAR(group.Alpha(), alpha, 1e-4f);
  }
};

TEST_F(CanvasTranslateTest, ShownAtCreationIsInPlaceFromTheFirstFrame) {
  // Starts from a hidden look, so the shown pose found after one 0.016 s frame must come from the
  // binding. An ordinary 0.3 s transition would barely have begun by then.
  window.SetAnchoredPosition(Vec2(0.0f, -400.0f));
  group.SetAlpha(0.0f);
  vm.Flag.SetValue(true);
  BindTranslate();
  EXPECT_FALSE(raycaster.Enabled());  // no input until it is in place
  world.Frame(0.016f);
  ExpectWindow(Vec2(0.0f), 1.0f, 1.0f);
  EXPECT_TRUE(AllEnabled(true));
}

TEST_F(CanvasTranslateTest, HiddenAtCreationStartsOffAndSwitchedOff) {
  BindTranslate();
  world.Frame(0.016f);
  ExpectWindow(Vec2(0.0f, -400.0f), 0.5f, 0.0f);
  // offScale is a Vec2, and the hidden pose has z at 0.
  EXPECT_EQ(window.Owner().Tf().LocalScale().z, 0.0f);
  EXPECT_TRUE(AllEnabled(false));
}

TEST_F(CanvasTranslateTest, ShowingSlidesInAlongTheCurveWithoutInput) {
  auto& binding = BindTranslate();
  world.Frame(0.016f);
  // The curve ends at 2 instead of 1, so k = 2 x t / 0.3 and a step of 0.075 s adds 0.5.
  binding.curve = ez_tween::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);  // overshoots
  vm.Flag.SetValue(true);
  EXPECT_TRUE(canvas.Enabled());
  EXPECT_TRUE(group.Enabled());
  EXPECT_FALSE(raycaster.Enabled());
  world.Frame(0.075f);  // k = 0.5: halfway, alpha clamped only at the end
  ExpectWindow(Vec2(0.0f, -200.0f), 0.75f, 0.5f);
  world.Frame(0.075f);  // k = 1.0
  ExpectWindow(Vec2(0.0f), 1.0f, 1.0f);
  world.Frame(0.075f);  // k = 1.5: past the target, alpha held at 1
  ExpectWindow(Vec2(0.0f, 200.0f), 1.25f, 1.0f);
  EXPECT_FALSE(raycaster.Enabled());
  // The fourth step completes the 0.3 s, and only now does the raycaster come on.
  world.Frame(0.075f);
  EXPECT_TRUE(AllEnabled(true));
}

TEST_F(CanvasTranslateTest, ANewValueFinishesTheRunningTransitionBeforeItStarts) {
  vm.Flag.SetValue(true);
  BindTranslate();
  world.Frame(0.016f);
  vm.Flag.SetValue(false);
  world.Frame(0.15f);  // halfway out
  ExpectWindow(Vec2(0.0f, -200.0f), 0.75f, 0.5f);
  vm.Flag.SetValue(true);
  // The hide jumped to its end, so the show starts from the hidden pose; and the hide's
  // last step, which switched the canvas off, did not undo the new transition's start.
  ExpectWindow(Vec2(0.0f, -400.0f), 0.5f, 0.0f);
  EXPECT_TRUE(canvas.Enabled());
  EXPECT_TRUE(group.Enabled());
  EXPECT_FALSE(raycaster.Enabled());
  world.Frame(0.15f);
  ExpectWindow(Vec2(0.0f, -200.0f), 0.75f, 0.5f);
  world.Frame(0.15f);
  ExpectWindow(Vec2(0.0f), 1.0f, 1.0f);
  EXPECT_TRUE(AllEnabled(true));
}

TEST_F(CanvasTranslateTest, AConfiguredWindowIsUsedInsteadOfTheFirstChild) {
  auto& other = world.CreateObject("other", &item).AddComponent<engine::RectTransform>();
  Bind<BindCanvasTranslate>("Flag", [&](auto& b) {
    b.offPos = Vec2(100.0f, 0.0f);
    b._window = engine::Handle<engine::RectTransform>(&other);
  });
  // Flag is still false, so the hidden pose goes to the configured window while the fixture's own
  // window stays at 0.
  world.Frame(0.016f);
  EXPECT_EQ(other.AnchoredPosition(), Vec2(100.0f, 0.0f));
  EXPECT_EQ(window.AnchoredPosition(), Vec2(0.0f));
}

TEST_F(CanvasTranslateTest, WithoutAWindowOnlyTheCanvasFades) {
  auto& bare = world.CreateObject("bare", &root);
  auto& bareGroup = bare.AddComponent<engine::CanvasGroup>();
  // bare has neither a child nor a Canvas. The fade still works on its group, the Canvas read
  // below is added by the binding, and the absent window causes no warning.
  Bind<BindCanvasTranslate>("Flag", {}, &bare);
  world.Frame(0.016f);
  EXPECT_EQ(bareGroup.Alpha(), 0.0f);
  EXPECT_FALSE(bare.GetComponent<engine::Canvas>()->Enabled());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kWarning).empty());
}

}  // namespace
}  // namespace core::mvvm::view_models::unity_canvas
