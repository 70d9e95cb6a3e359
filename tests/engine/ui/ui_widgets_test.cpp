/*
 * Checks how rich text is cut into text and sprite runs, how a layout group places its children,
 * and how a scroll rect moves its content. The parser is called on plain strings, while the widget
 * tests build a small World and read the result back from the components. Layout is read after a
 * world.Frame call, by which time the group must have placed its children; a scroll shows its
 * effect at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"
#include "engine/world/world.h"

namespace engine {
namespace {

using Kind = TextRun::Kind;

TEST(RichTextTest, SplitsTextAtSpriteTags) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"1.5k", {{Kind::kText, "1.5k"}}},
      {"1.5k<sprite name=cash>", {{Kind::kText, "1.5k"}, {Kind::kSprite, "cash"}}},
      {"<sprite name=\"gem\"> x3", {{Kind::kSprite, "gem"}, {Kind::kText, " x3"}}},
      {"a<sprite name=b><sprite name=c>d",
       {{Kind::kText, "a"}, {Kind::kSprite, "b"}, {Kind::kSprite, "c"}, {Kind::kText, "d"}}},
      // Slips stay visible as written.
      {"5<sprite name=cash", {{Kind::kText, "5<sprite name=cash"}}},
      {"5<sprite name=>!", {{Kind::kText, "5<sprite name=>!"}}},
      {"<sprite name=<sprite name=x>", {{Kind::kText, "<sprite name="}, {Kind::kSprite, "x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichTextTest, ALabelWithoutRichTextShowsTheTagsAsText) {
  World world;
  auto& label = world.CreateObject("label").AddComponent<TextLabel>();
  label.SetText("7<sprite name=cash>");
  EXPECT_EQ(label.Runs().size(), 2u);
  // Turning rich text off must take effect on text that is already set, without another SetText.
  label.SetRichText(false);
  EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{Kind::kText, "7<sprite name=cash>"}}));
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  // The initialiser of panel creates objects in world, so world has to stay declared before it.
  // The canvas sits on the parent, and panel is the 400 by 300 area the group fills.
  LayoutGroupTest() : panel(world.CreateObject("panel", &world.CreateObject("ui"))) {
    panel.Parent()->AddComponent<Canvas>();
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetSizeDelta({400.0f, 300.0f});
    group = &panel.AddComponent<LayoutGroup>();
    group->SetSpacing(10.0f);
    // The tests read 20 as the left inset and 30 as the top one, which leaves 380 by 270 for the
    // children.
    group->SetPadding({20.0f, 0.0f, 30.0f, 0.0f});
  }
  RectTransform& Child(const char* name, Vec2 size) {
    auto& rect = world.CreateObject(name, &panel).AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
  }

  World world;
  GameObject& panel;
  LayoutGroup* group = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenFromTheTopSkippingExcludedOnes) {
  auto& a = Child("a", {100.0f, 50.0f});
  auto& skipped = Child("skipped", {100.0f, 50.0f});
  skipped.Owner().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  skipped.SetAnchoredPosition({7.0f, 7.0f});
  auto& b = Child("b", {60.0f, 20.0f});
  world.Frame(0.016f);
  const Rect area = panel.GetComponent<RectTransform>()->CanvasRect();
  const float top = area.y + area.height;
  EXPECT_FLOAT_EQ(a.CanvasRect().y + a.CanvasRect().height, top - 30.0f);
  // The excluded child takes neither height nor spacing: b starts 30 + 50 + 10 = 90 below the top,
  // straight after a.
  EXPECT_FLOAT_EQ(b.CanvasRect().y + b.CanvasRect().height, top - 30.0f - 50.0f - 10.0f);
  // Centred across the column, within the padding.
  EXPECT_FLOAT_EQ(a.CanvasRect().Center().x, area.x + 20.0f + 380.0f * 0.5f);
  EXPECT_EQ(skipped.AnchoredPosition(), Vec2(7.0f, 7.0f));
}

TEST_F(LayoutGroupTest, ARowLinesChildrenUpAndADisabledGroupLeavesThemBe) {
  group->SetAxis(LayoutGroup::Axis::kHorizontal);
  auto& a = Child("a", {100.0f, 50.0f});
  auto& b = Child("b", {60.0f, 20.0f});
  // With the pivot in a corner, the anchored position no longer marks the centre, yet b's edges
  // and centre must still land where the group wants them.
  b.SetPivot({0.0f, 1.0f});
  world.Frame(0.016f);
  const Rect area = panel.GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(a.CanvasRect().x, area.x + 20.0f);
  EXPECT_FLOAT_EQ(b.CanvasRect().x, area.x + 20.0f + 100.0f + 10.0f);
  EXPECT_FLOAT_EQ(b.CanvasRect().Center().y, area.y + (area.height - 30.0f) * 0.5f);
  group->SetEnabled(false);
  // An enabled group would move b back into the row on the next frame, so the position lasting
  // shows that the group kept out.
  b.SetAnchoredPosition({0.0f, 0.0f});
  world.Frame(0.016f);
  EXPECT_EQ(b.AnchoredPosition(), Vec2(0.0f, 0.0f));
}

TEST(ScrollRectTest, DragsMoveTheContentOnAllowedAxesWhileEnabled) {
  World world;
  auto& view = world.CreateObject("view");
  auto& content = world.CreateObject("content", &view).AddComponent<RectTransform>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  // The result tells whether anything moved. Of this drag the vertical -40 is applied and the
  // horizontal 5 is dropped.
  EXPECT_TRUE(scroll.Scroll({5.0f, -40.0f}));
  EXPECT_EQ(content.AnchoredPosition(), Vec2(0.0f, -40.0f));
  EXPECT_FALSE(scroll.Scroll({5.0f, 0.0f}));  // not horizontal
  scroll.SetEnabled(false);
  EXPECT_FALSE(scroll.Scroll({0.0f, 10.0f}));
  EXPECT_EQ(content.AnchoredPosition(), Vec2(0.0f, -40.0f));
  scroll.SetEnabled(true);
  // The scroll rect still has this content set, so it must notice that the content is gone and
  // report no movement.
  world.DestroyImmediate(content.Owner());
  EXPECT_FALSE(scroll.Scroll({0.0f, 10.0f}));
}

}  // namespace
}  // namespace engine
