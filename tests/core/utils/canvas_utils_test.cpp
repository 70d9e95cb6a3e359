/*
 * Checks UI helpers against a world whose screen size and safe area are set by hand: anchors
 * pulled inside the safe area, a canvas scale derived from the screen size, and a change of alpha
 * alone. SafeArea and TinyScaler do their work when their object becomes active. The tests
 * therefore add them to an inactive object, set the fields, activate it and read the result from
 * the RectTransform or Canvas.
 */
#include <gtest/gtest.h>

#include "core/utils/image_extensions.h"
#include "core/utils/safe_area.h"
#include "core/utils/tiny_scaler.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace {

using engine::Vec2;

// The safe area is in pixels as x, y, width and height; the anchors are fractions of the screen.
struct SafeAreaCase {
  const char* name;
  engine::PixelRect safe;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 expectedMin;
  Vec2 expectedMax;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, PullsAnchorsInsideTheSafeArea) {
  const SafeAreaCase& c = GetParam();
  engine::World world;
  world.GetScreen().SetSize(1000, 2000);
  world.GetScreen().SetSafeArea(c.safe);
  engine::GameObject& panel = world.CreateObject("Panel");
  // Kept inactive so that SafeArea does not run before the anchors are in place.
  panel.SetActive(false);
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin(c.anchorMin);
  rect.SetAnchorMax(c.anchorMax);
  panel.AddComponent<core::utils::SafeArea>();
  panel.SetActive(true);
  EXPECT_NEAR(rect.AnchorMin().x, c.expectedMin.x, 1e-6f);
  EXPECT_NEAR(rect.AnchorMin().y, c.expectedMin.y, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().x, c.expectedMax.x, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().y, c.expectedMax.y, 1e-6f);
}

// On the 1000 x 2000 screen, a safe area from y = 100 to 1900 gives the fractions 0.05 and 0.95.
// Anchors are only moved inwards: TopBarOnly keeps its minimum of 0.9 and has its maximum cut from
// 1 to 0.95, while AlreadyInside stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{
            "FullScreenNotch", {0, 100, 1000, 1800}, {0, 0}, {1, 1}, {0, 0.05f}, {1, 0.95f}},
        SafeAreaCase{"SideInsets", {50, 0, 900, 2000}, {0, 0}, {1, 1}, {0.05f, 0}, {0.95f, 1}},
        SafeAreaCase{"AlreadyInside",
                     {0, 100, 1000, 1800},
                     {0.2f, 0.5f},
                     {0.8f, 0.6f},
                     {0.2f, 0.5f},
                     {0.8f, 0.6f}},
        SafeAreaCase{"TopBarOnly", {0, 100, 1000, 1800}, {0, 0.9f}, {1, 1}, {0, 0.9f}, {1, 0.95f}}),
    [](const auto& tc) { return std::string(tc.param.name); });

class TinyScalerTest : public ::testing::Test {
 protected:
  // A canvas object with a scaler whose creation runs once the fields are set.
  core::utils::TinyScaler& Make(engine::GameObject& object, int baseSize) {
    object.SetActive(false);
    auto& scaler = object.AddComponent<core::utils::TinyScaler>();
    scaler.baseSize = baseSize;
    return scaler;
  }
  engine::World world;
};

TEST_F(TinyScalerTest, FitsTheShorterSideToTheBaseSize) {
  struct Case {
    int width, height, base;
    float factor;
  };
  // The factor is the shorter side divided by the base size: 1080 / 720 = 1.5 in either
  // orientation, and 1440 / 360 = 4.
  for (const Case& c : {Case{1080, 2340, 720, 1.5f}, Case{2340, 1080, 720, 1.5f},
                        Case{720, 1280, 720, 1.0f}, Case{1440, 3200, 360, 4.0f}}) {
    world.GetScreen().SetSize(c.width, c.height);
    engine::GameObject& ui = world.CreateObject("Ui");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    Make(ui, c.base);
    ui.SetActive(true);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.factor)
        << c.width << "x" << c.height << " / " << c.base;
  }
}

TEST_F(TinyScalerTest, WorldSpaceNestedAndMissingCanvases) {
  engine::GameObject& world3d = world.CreateObject("Sign");
  auto& sign = world3d.AddComponent<engine::Canvas>();
  sign.SetRenderMode(engine::RenderMode::kWorldSpace);
  // Set to something other than 1, so that the check shows the scaler really resets a world-space
  // canvas.
  sign.SetScaleFactor(3.0f);
  Make(world3d, 720);
  world3d.SetActive(true);
  EXPECT_FLOAT_EQ(sign.ScaleFactor(), 1.0f);

  engine::GameObject& root = world.CreateObject("Ui");
  auto& rootCanvas = root.AddComponent<engine::Canvas>();
  rootCanvas.SetScaleFactor(2.0f);
  engine::GameObject& popup = world.CreateObject("Popup", &root);
  popup.AddComponent<engine::Canvas>();
  // The popup's canvas sits under another canvas. The result -1 means there is no factor to apply,
  // and the root keeps the 2 it was given.
  auto& nested = Make(popup, 720);
  popup.SetActive(true);
  EXPECT_FLOAT_EQ(nested.ComputeScaleFactor(), -1.0f);
  EXPECT_FLOAT_EQ(rootCanvas.ScaleFactor(), 2.0f);

  // With no canvas on the object the answer is -1 again, and the scaler must not create one to
  // work on.
  engine::GameObject& bare = world.CreateObject("Bare");
  auto& lonely = Make(bare, 720);
  bare.SetActive(true);
  EXPECT_FLOAT_EQ(lonely.ComputeScaleFactor(), -1.0f);
  EXPECT_EQ(bare.GetComponent<engine::Canvas>(), nullptr) << "no canvas is added";
}

TEST_F(TinyScalerTest, BaseSizeThatIsNotPositiveIsReported) {
  engine::GameObject& ui = world.CreateObject("Ui");
  auto& canvas = ui.AddComponent<engine::Canvas>();
  // Zero cannot serve as a divisor, so the scaler has to leave the canvas at its factor of 1 and
  // log a warning.
  Make(ui, 0);
  // Starts before activation, because that is when the warning is written.
  engine::LogCapture capture;
  ui.SetActive(true);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  EXPECT_EQ(capture.Count(engine::LogLevel::kWarning, "TinyScaler: baseSize 0 must be above 0"), 1);
}

TEST(ImageExtensions, SetAlphaKeepsTheColour) {
  engine::World world;
  auto& image = world.CreateObject("Icon").AddComponent<engine::Image>();
  // Three different channel values, so that a swapped or overwritten channel would be noticed.
  image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  core::utils::ImageExtensions::SetAlpha(image, 0.25f);
  EXPECT_EQ(image.GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
