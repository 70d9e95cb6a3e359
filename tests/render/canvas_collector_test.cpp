/*
 * Checks how a tree of UI objects is flattened into a list of draws, given back to front with
 * pixel rectangles, colours, text and clips. The fixture builds one scaled canvas; tests hang
 * elements under it, call Collect and compare the list. Position in the list is the drawing order,
 * so checks by index also check layering. No test runs a world frame, so the collector works
 * straight from the components' current state.
 */
#include "render/canvas_collector.h"

#include <gtest/gtest.h>

#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"
#include "engine/world/world.h"

namespace render {
namespace {

using engine::Rect;
using engine::Vec2;

// A portrait screen of 540 x 1170 pixels under a canvas laid out for 1080 x 2340: one
// canvas unit is half a pixel.
class CanvasCollectorTest : public ::testing::Test {
 protected:
  // Both ratios agree, 540 / 1080 and 1170 / 2340, so the scale factor is 0.5 whatever the
  // width-or-height match is.
  CanvasCollectorTest() {
    world.GetScreen().SetSize(540, 1170);
    canvasObject = &world.CreateObject("Hud");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::kScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 2340.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Called by hand because no frame runs here to bring the scale up to date.
    scaler.Apply();
  }

  // An element of `size` canvas units whose centre sits `offset` from its parent's centre.
  engine::GameObject& Element(const char* name, engine::GameObject& parent, Vec2 offset,
                              Vec2 size) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return o;
  }
  engine::Image& AddImage(engine::GameObject& o, engine::Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
  }

  // Uses a new collector for each call, so nothing can carry over between calls. The test that
  // needs a long-lived one creates its own.
  std::vector<UiDraw> Collect() { return CanvasCollector().Collect(world); }

  engine::World world;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasCollectorTest, ElementsLandOnScreenPixelsThroughTheScaler) {
  engine::GameObject& bar = Element("Bar", *canvasObject, {0.0f, 1000.0f}, {800.0f, 40.0f});
  AddImage(bar, engine::Color(1, 0, 0, 1));
  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 1u);
  // Centre (270, 585 + 500), 400 x 20 pixels.
  EXPECT_FLOAT_EQ(draws[0].rect.x, 70.0f);
  // The offset raises the element: 585 + 1000 x 0.5 = 1085 for the centre, less half the height of
  // 20 pixels. The rectangle is given by its minimum corner, not its centre.
  EXPECT_FLOAT_EQ(draws[0].rect.y, 1075.0f);
  EXPECT_FLOAT_EQ(draws[0].rect.width, 400.0f);
  EXPECT_FLOAT_EQ(draws[0].rect.height, 20.0f);
  EXPECT_FALSE(draws[0].clip.has_value());
}

// Of six elements two are drawn, the parent before its child. The others drop out for different
// reasons: an inactive object, a child of an inactive object, a disabled image and a label with no
// text.
TEST_F(CanvasCollectorTest, HierarchyOrderAndSkippedElements) {
  engine::GameObject& back = Element("Back", *canvasObject, {0, 0}, {100, 100});
  AddImage(back, engine::Color(0, 0, 1, 1));
  engine::GameObject& hidden = Element("Hidden", back, {0, 0}, {50, 50});
  AddImage(hidden, engine::Color(0, 1, 0, 1));
  // Active in its own right, so it is skipped only because of its parent.
  Element("HiddenChild", hidden, {0, 0}, {10, 10}).AddComponent<engine::Image>();
  hidden.SetActive(false);
  engine::GameObject& off = Element("Off", back, {0, 0}, {50, 50});
  // Here the object stays active and just the image component is disabled.
  AddImage(off, engine::Color(1, 1, 0, 1)).SetEnabled(false);
  engine::GameObject& front = Element("Front", back, {0, 0}, {50, 50});
  auto& label = front.AddComponent<engine::TextLabel>();
  label.SetText("12 <sprite name=coin>");
  label.SetFontSize(60.0f);
  Element("Blank", back, {0, 0}, {50, 50}).AddComponent<engine::TextLabel>();  // no text

  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, UiDraw::Kind::kImage);
  EXPECT_EQ(draws[0].color, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(draws[1].kind, UiDraw::Kind::kText);
  // The sprite tag is passed on as written; the collector does not interpret it.
  EXPECT_EQ(draws[1].text, "12 <sprite name=coin>");
  EXPECT_FLOAT_EQ(draws[1].fontPixels, 30.0f);  // canvas units times the scale factor
}

TEST_F(CanvasCollectorTest, AShrunkenWindowShrinksItsTextWithIt) {
  engine::GameObject& popup = Element("Popup", *canvasObject, {0, 0}, {400, 200});
  popup.Tf().SetLocalScale({0.5f, 0.5f, 1.0f});
  engine::GameObject& title = Element("Title", popup, {0, 0}, {400, 100});
  auto& label = title.AddComponent<engine::TextLabel>();
  label.SetText("NEW!");
  label.SetFontSize(60.0f);
  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].fontPixels, 15.0f);  // 60 units, half a pixel each, half size
  // The rectangle shrinks by the same two halvings as the font: 100 x 0.5 x 0.5 = 25.
  EXPECT_FLOAT_EQ(draws[0].rect.height, 25.0f);
}

TEST_F(CanvasCollectorTest, GroupAlphaMultipliesDownTheTreeWithTheTint) {
  engine::GameObject& window = Element("Window", *canvasObject, {0, 0}, {400, 400});
  window.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  engine::GameObject& panel = Element("Panel", window, {0, 0}, {300, 300});
  panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  AddImage(panel, engine::Color(1, 1, 1, 0.8f));
  // The renderer's colour multiplies the image's own: white times 0.5 gives the red of 0.5 checked
  // below. Its alpha of 1 leaves the fade to the groups.
  panel.AddComponent<engine::CanvasRenderer>().SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
  engine::GameObject& faded = Element("Faded", window, {0, 0}, {10, 10});
  faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  AddImage(faded, engine::Color(1, 1, 1, 1));

  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 1u);  // a fully faded element draws nothing
  EXPECT_FLOAT_EQ(draws[0].color.r, 0.5f);
  // The image's 0.8 times the two nested groups, 0.5 x 0.5, gives 0.2.
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.8f * 0.25f);
}

TEST_F(CanvasCollectorTest, GroupsAboveTheCanvasCountAndOneIgnoringItsParentsOrDisabledDoesNot) {
  engine::GameObject& screen = world.CreateObject("Screen");
  screen.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  // Puts the fading group above the canvas itself, so the collector has to look beyond the canvas
  // object to find it.
  canvasObject->SetParent(&screen, false);
  engine::GameObject& own = Element("Own", *canvasObject, {0, 0}, {10, 10});
  auto& alone = own.AddComponent<engine::CanvasGroup>();
  alone.SetAlpha(0.4f);
  alone.SetIgnoreParentGroups(true);
  AddImage(own, engine::Color(1, 1, 1, 1));
  engine::GameObject& off = Element("Off", *canvasObject, {0, 0}, {10, 10});
  auto& disabled = off.AddComponent<engine::CanvasGroup>();
  disabled.SetAlpha(0.1f);
  disabled.SetEnabled(false);
  AddImage(off, engine::Color(1, 1, 1, 1));

  // One collector kept from frame to frame, as the window keeps it, sees changes too.
  const CanvasCollector collector;
  auto draws = collector.Collect(world);
  ASSERT_EQ(draws.size(), 2u);
  // Own ignores the groups above it and keeps its 0.4. Off's group is disabled, so its 0.1 does
  // not count and only Screen's 0.5 applies.
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.5f);
  disabled.SetEnabled(true);
  alone.SetIgnoreParentGroups(false);
  draws = collector.Collect(world);
  ASSERT_EQ(draws.size(), 2u);
  // With both switches flipped, Screen's 0.5 reaches both elements: 0.4 x 0.5 = 0.2 and 0.1 x 0.5
  // = 0.05. Values held over from the first call would fail here.
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.05f);
}

TEST_F(CanvasCollectorTest, CanvasesDrawBySortingOrderAndADisabledOneDrawsNothing) {
  AddImage(Element("Low", *canvasObject, {0, 0}, {10, 10}), engine::Color(1, 0, 0, 1));
  // The fixture's canvas was created first but gets the higher order, so drawing by creation order
  // would give the opposite result.
  canvas->SetSortingOrder(5);
  engine::GameObject& splash = world.CreateObject("Splash");
  splash.AddComponent<engine::Canvas>().SetSortingOrder(1);
  AddImage(Element("Cover", splash, {0, 0}, {10, 10}), engine::Color(0, 1, 0, 1));
  engine::GameObject& off = world.CreateObject("Off");
  // The image below is enabled and sits on an active object; the disabled canvas above it is what
  // keeps it out.
  off.AddComponent<engine::Canvas>().SetEnabled(false);
  AddImage(Element("Never", off, {0, 0}, {10, 10}), engine::Color(0, 0, 1, 1));

  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].color, engine::Color(0, 1, 0, 1));  // order 1 under order 5
  EXPECT_EQ(draws[1].color, engine::Color(1, 0, 0, 1));
}

TEST_F(CanvasCollectorTest, AScrollViewClipsItsContentToTheViewport) {
  engine::GameObject& list = Element("List", *canvasObject, {0, 0}, {400, 400});
  engine::GameObject& viewport = Element("Viewport", list, {0, 0}, {400, 200});
  engine::GameObject& content = Element("Content", viewport, {0, 0}, {400, 1000});
  AddImage(content, engine::Color(1, 1, 1, 1));
  AddImage(Element("Item", content, {0, 0}, {100, 100}), engine::Color(1, 0, 0, 1));
  // The scroll view is given its content but no viewport. The content's parent is the 400 x 200
  // Viewport, while List itself is 400 x 400, so the clip height checked below tells the two
  // apart.
  list.AddComponent<engine::ScrollRect>().SetContent(content.GetComponent<engine::RectTransform>());
  AddImage(Element("Outside", *canvasObject, {0, 0}, {10, 10}), engine::Color(0, 1, 0, 1));

  const auto draws = Collect();
  ASSERT_EQ(draws.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    // Fatal, as the lines after it dereference the optional. Draws 0 and 1 are Content and its
    // child Item; the child carries the same clip though it would fit inside.
    ASSERT_TRUE(draws[i].clip.has_value()) << i;
    EXPECT_FLOAT_EQ(draws[i].clip->height, 100.0f);  // 200 units at half a pixel each
    EXPECT_FLOAT_EQ(draws[i].clip->width, 200.0f);
  }
  // Outside hangs directly under the canvas, so the clip must not leak on to what is drawn after
  // the list.
  EXPECT_FALSE(draws[2].clip.has_value());
}

TEST(IntersectTest, OverlapOrNothing) {
  EXPECT_EQ(Intersect(Rect{0, 0, 10, 10}, Rect{5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  // The rectangles are apart on x: the overlap would run from 20 to 10, a width of -10, and must
  // come back as 0 rather than negative.
  EXPECT_EQ(Intersect(Rect{0, 0, 10, 10}, Rect{20, 0, 5, 5}).width, 0.0f);
}

}  // namespace
}  // namespace render
