/*
 * Checks how user interface elements get from layout settings to screen pixels, and which of them
 * a point or a group setting reaches. A scaler derives a factor from the screen size and writes it
 * to the root canvas during a frame. The canvas divides the screen by that factor to get its size
 * in units, and rectangles are laid out in those units from parent to child. Raycasts go the other
 * way, taking screen pixels and returning graphics from front to back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace {

using engine::CanvasScaler;
using engine::Rect;
using engine::Vec2;

struct ScalerCase {
  const char* name;
  CanvasScaler::ScaleMode mode;
  CanvasScaler::ScreenMatchMode match;
  float matchWidthOrHeight;
  Vec2 reference;
  Vec2 screen;
  // Empty when no factor can be computed from the inputs.
  std::optional<float> factor;
};

class CanvasScalerFactorTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactorTest, ComputesTheFactorForTheScreen) {
  const ScalerCase& c = GetParam();
  engine::World world;
  auto& scaler = world.CreateObject("Ui").AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(c.mode);
  scaler.SetScreenMatchMode(c.match);
  scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
  scaler.SetReferenceResolution(c.reference);
  // Set in each case, though the modes that scale with the screen must ignore it. Expand, for
  // example, has to give 1.5 and not 2.
  scaler.SetConstantScaleFactor(2.0f);
  const std::optional<float> got = scaler.ComputeScaleFactor(c.screen.x, c.screen.y);
  // An assertion rather than an expectation: it ends the test on a mismatch, before an empty
  // result could be dereferenced below.
  ASSERT_EQ(got.has_value(), c.factor.has_value());
  if (c.factor) {
    EXPECT_NEAR(*got, *c.factor, 1e-4f);
  }
}

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;
// Each factor comes from the ratios of screen to reference. For 720 x 1280 these are 1080 / 720 =
// 1.5 and 2340 / 1280 = 1.828125: Expand takes the smaller, so the whole reference area fits, and
// Shrink takes the larger. A match value of 0 uses the width ratio and 1 the height ratio. A zero
// reference width leaves no usable ratio, so no factor is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerFactorTest,
    ::testing::Values(ScalerCase{"Constant",
                                 Mode::kConstantPixelSize,
                                 Match::kMatchWidthOrHeight,
                                 0.0f,
                                 {1080, 1920},
                                 {1080, 2340},
                                 2.0f},
                      ScalerCase{"MatchWidth",
                                 Mode::kScaleWithScreenSize,
                                 Match::kMatchWidthOrHeight,
                                 0.0f,
                                 {540, 960},
                                 {1080, 2340},
                                 2.0f},
                      ScalerCase{"MatchHeight",
                                 Mode::kScaleWithScreenSize,
                                 Match::kMatchWidthOrHeight,
                                 1.0f,
                                 {540, 960},
                                 {1080, 2340},
                                 2.4375f},
                      // Halfway in log space: the geometric mean of 2 and 2.4375.
                      ScalerCase{"MatchHalf",
                                 Mode::kScaleWithScreenSize,
                                 Match::kMatchWidthOrHeight,
                                 0.5f,
                                 {540, 960},
                                 {1080, 2340},
                                 2.2079402f},
                      ScalerCase{"Expand",
                                 Mode::kScaleWithScreenSize,
                                 Match::kExpand,
                                 0.0f,
                                 {720, 1280},
                                 {1080, 2340},
                                 1.5f},
                      ScalerCase{"Shrink",
                                 Mode::kScaleWithScreenSize,
                                 Match::kShrink,
                                 0.0f,
                                 {720, 1280},
                                 {1080, 2340},
                                 1.828125f},
                      ScalerCase{"NoReference",
                                 Mode::kScaleWithScreenSize,
                                 Match::kExpand,
                                 0.0f,
                                 {0, 1280},
                                 {1080, 2340},
                                 std::nullopt}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(CanvasScaler, KeepsTheRootCanvasInStepWithTheScreen) {
  engine::World world;
  engine::GameObject& ui = world.CreateObject("Ui");
  auto& canvas = ui.AddComponent<engine::Canvas>();
  auto& scaler = ui.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(Mode::kScaleWithScreenSize);
  scaler.SetReferenceResolution({540, 960});
  world.Frame(1.0f / 60.0f);
  // The starting screen is 1080 x 2340, and the default match follows the width: 1080 / 540 = 2,
  // where the height would give 2.4375.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
  // The new size gives 3 in both directions. The factor changes with the next frame, not with this
  // call.
  world.GetScreen().SetSize(1620, 2880);
  world.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 3.0f);
}

// The scaler keeps what it found on its object between frames: each change of the
// hierarchy that decides which canvas it scales must be seen on the next frame.
TEST(CanvasScaler, FollowsTheCanvasItScalesThroughChangesOfTheHierarchy) {
  engine::World world;
  const auto frame = [&world] { world.Frame(1.0f / 60.0f); };
  engine::GameObject& ui = world.CreateObject("Ui");
  auto& scaler = ui.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(Mode::kScaleWithScreenSize);
  scaler.SetReferenceResolution({540, 960});
  // This frame runs while the object has no canvas, so the scaler has already looked and found
  // none when one is added.
  frame();
  auto& canvas = ui.AddComponent<engine::Canvas>();
  frame();
  EXPECT_FLOAT_EQ(canvas.OwnScaleFactor(), 2.0f);  // a canvas added later is scaled
  canvas.SetScaleFactor(5.0f);
  frame();
  EXPECT_FLOAT_EQ(canvas.OwnScaleFactor(), 2.0f);  // a factor set from outside is put back

  // Under another canvas it is nested: its own factor is left alone.
  engine::GameObject& outer = world.CreateObject("Outer");
  outer.AddComponent<engine::Canvas>();
  ui.SetParent(&outer);
  // For this screen the scaler would write 3. The factor staying at 2 shows that it skipped the
  // nested canvas, and 3 appears once the canvas is a root again.
  world.GetScreen().SetSize(1620, 2880);
  frame();
  EXPECT_FLOAT_EQ(canvas.OwnScaleFactor(), 2.0f);
  ui.SetParent(nullptr);
  frame();
  EXPECT_FLOAT_EQ(canvas.OwnScaleFactor(), 3.0f);

  // A canvas that goes leaves nothing behind to scale.
  world.DestroyImmediate(canvas);
  // The old reference is dead after the destruction. The new canvas gets its factor of 3 only if
  // the scaler finds the new component.
  auto& again = ui.AddComponent<engine::Canvas>();
  frame();
  EXPECT_FLOAT_EQ(again.OwnScaleFactor(), 3.0f);
}

TEST(Canvas, NestedCanvasUsesItsRootsFactorAndBadFactorsAreIgnored) {
  engine::World world;
  engine::GameObject& root = world.CreateObject("Ui");
  auto& canvas = root.AddComponent<engine::Canvas>();
  auto& nested = world.CreateObject("Popup", &root).AddComponent<engine::Canvas>();
  canvas.SetScaleFactor(1.5f);
  // The nested canvas may be given a factor of its own, but ScaleFactor reports the root's.
  nested.SetScaleFactor(4.0f);
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_FLOAT_EQ(nested.ScaleFactor(), 1.5f);
  // Zero and negative factors are dropped and the last good value stays. The size below is then
  // 1080 / 1.5 by 2340 / 1.5.
  canvas.SetScaleFactor(0.0f);
  canvas.SetScaleFactor(-1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
  EXPECT_EQ(canvas.CanvasSize(), Vec2(720.0f, 1560.0f));
}

// A 1080 x 2340 screen at factor 1.5: the canvas is 720 x 1560 units.
class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() : root(world.CreateObject("Ui")) {
    root.AddComponent<engine::Canvas>().SetScaleFactor(1.5f);
    root.AddComponent<engine::RectTransform>();
  }
  // Returns the layout component. Its Owner is the object to use as a parent or to scale.
  engine::RectTransform& Element(const char* name, engine::GameObject& parent) {
    return world.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
  }

  engine::World world;
  // Bound to an object created in world, so world has to be declared first.
  engine::GameObject& root;
};

TEST_F(RectTransformTest, RootCoversTheCanvas) {
  EXPECT_EQ(root.GetComponent<engine::RectTransform>()->CanvasRect(), (Rect{0, 0, 720, 1560}));
}

TEST_F(RectTransformTest, StretchedAndAnchoredElementsLayOutInTheParent) {
  engine::RectTransform& panel = Element("Panel", root);
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 1});
  // With anchors stretched over the parent, the size delta is added to the parent's size: 720 - 20
  // = 700 and 1560 - 40 = 1520. The centred pivot splits the difference, leaving margins of 10 and
  // 20.
  panel.SetSizeDelta({-20, -40});
  EXPECT_EQ(panel.CanvasRect(), (Rect{10, 20, 700, 1520}));

  engine::RectTransform& button = Element("Button", panel.Owner());
  // Both anchors sit on the panel's lower right corner at (710, 20). The offset puts the pivot at
  // (700, 30), and as the pivot is the button's own lower right corner, the rectangle starts at x
  // = 700 - 200 = 500. Screen values are these times 1.5.
  button.SetAnchorMin({1, 0});
  button.SetAnchorMax({1, 0});
  button.SetPivot({1, 0});
  button.SetAnchoredPosition({-10, 10});
  button.SetSizeDelta({200, 80});
  EXPECT_EQ(button.CanvasRect(), (Rect{500, 30, 200, 80}));
  EXPECT_EQ(button.ScreenRect(), (Rect{750, 45, 300, 120}));

  // Scaling the panel about its centre moves and shrinks what is inside it.
  panel.Owner().Tf().SetLocalScale({0.5f, 0.5f, 1.0f});
  EXPECT_EQ(panel.CanvasRect(), (Rect{185, 400, 350, 760}));
  // The panel's centre is (360, 780). The button's x moves to 360 + (500 - 360) / 2 = 430 and its
  // y to 780 + (30 - 780) / 2 = 405, with its size halved.
  EXPECT_EQ(button.CanvasRect(), (Rect{430, 405, 100, 40}));
}

TEST_F(RectTransformTest, SetCanvasPositionPutsThePivotOnThePoint) {
  engine::RectTransform& panel = Element("Panel", root);
  panel.SetSizeDelta({200, 200});
  panel.Owner().Tf().SetLocalScale({2, 2, 1});
  engine::RectTransform& marker = Element("Marker", panel.Owner());
  marker.SetSizeDelta({10, 10});
  marker.SetCanvasPosition({100, 300});
  EXPECT_EQ(marker.CanvasRect().Center(), Vec2(100, 300));
  // The target lies (-260, -480) from the panel's centre at (360, 780). The panel's scale of 2 is
  // divided out, which gives the anchored position.
  EXPECT_EQ(marker.AnchoredPosition(), Vec2(-130, -240));
}

TEST_F(RectTransformTest, RaycasterFindsTopmostTargetsUnderThePoint) {
  root.AddComponent<engine::GraphicRaycaster>();
  auto add = [&](const char* name) -> engine::Image& {
    engine::GameObject& o = world.CreateObject(name, &root);
    o.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
    return o.AddComponent<engine::Image>();
  };
  engine::Image& back = add("Back");
  engine::Image& front = add("Front");
  engine::Image& label = add("Label");
  label.SetRaycastTarget(false);
  auto& raycaster = *root.GetComponent<engine::GraphicRaycaster>();
  // Divided by the factor 1.5 this is (360, 780), the middle of the canvas, where all three images
  // lie on top of each other.
  const Vec2 centre(540, 1170);  // screen pixels

  std::vector<engine::Graphic*> hits = raycaster.Raycast(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], &front);
  EXPECT_EQ(hits[1], &back);
  EXPECT_TRUE(raycaster.Raycast({10, 10}).empty());

  // Two different ways out of the result: the front image is let through by its group, and the
  // back one is disabled.
  front.Owner().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  back.SetEnabled(false);
  EXPECT_TRUE(raycaster.Raycast(centre).empty());
  back.SetEnabled(true);
  // With the back image enabled again there would be a hit, so the empty result is due to the
  // raycaster being off.
  raycaster.SetEnabled(false);
  EXPECT_TRUE(raycaster.Raycast(centre).empty());
}

TEST(CanvasGroup, GroupsMultiplyUntilOneIgnoresItsParents) {
  engine::World world;
  engine::GameObject& window = world.CreateObject("Window");
  engine::GameObject& body = world.CreateObject("Body", &window);
  engine::GameObject& badge = world.CreateObject("Badge", &body);
  window.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  auto& bodyGroup = body.AddComponent<engine::CanvasGroup>();
  bodyGroup.SetAlpha(0.5f);
  bodyGroup.SetInteractable(false);
  // The badge has no group of its own and takes the product of those above it: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(badge), 0.25f);
  EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(badge));
  // A group acts on its own object and those below, so the locked body does not lock the window.
  EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(window));
  bodyGroup.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(badge), 0.5f);
  // A disabled group is skipped entirely, its ignore flag included. The 0.5 now comes from the
  // window, whereas before it was the body's own.
  bodyGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(badge), 0.5f);
  EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(badge));
  // Alpha is limited to 1 when it is set, even on a disabled group.
  bodyGroup.SetAlpha(7.0f);
  EXPECT_FLOAT_EQ(bodyGroup.Alpha(), 1.0f);
}

}  // namespace
