#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/mvvm/a_binding.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/scene_collector.h"
#include "render/ui_geometry.h"
#include "render/world_presenter.h"
#include "tests/support/describe_rect.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

// The smallest text a player reads on a phone's screen 1170 pixels tall.
constexpr float kLegiblePixels = 14.0f;

// The shipped cafe at a phone's window size with every pad shown at once, as it never is
// in play: the worst case for crowded titles ("CASHIER SPEED" beside "WORKER SPEED"). Every
// title and price is drawn at least legibly tall, and none overlaps another.
TEST(PadLabelsTest, EveryPadBindsItsTemplateAndNoTitleOrPriceOverlapsAnother) {
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  if (!font) GTEST_SKIP() << "no font to measure the labels with: " << fontProblem;

  test_support::ReadyCafe cafe;
  ASSERT_TRUE(cafe.Ok()) << cafe.Error();
  cafe.World().GetScreen().SetSize(540, 1170);
  cafe.Frames(2);
  engine::GameObject* pads = cafe.World().Find("Pads");
  ASSERT_NE(pads, nullptr);
  ASSERT_GE(pads->ChildCount(), 10u);

  std::set<std::string> titles;
  for (std::size_t i = 0; i < pads->ChildCount(); ++i) {
    engine::GameObject& pad = pads->Child(i);
    std::vector<core::mvvm::ABinding*> bindings;
    pad.GetComponentsInChildren(bindings, true);
    EXPECT_GE(bindings.size(), 8u) << pad.Name();
    for (core::mvvm::ABinding* binding : bindings) {
      EXPECT_TRUE(binding->IsValid())
          << pad.Name() << ": " << binding->Owner().Name() << " binds no " << binding->property;
    }
    engine::GameObject* shown = pad.FindByPath("Shown");
    ASSERT_NE(shown, nullptr) << pad.Name();
    shown->SetActive(true);
  }
  // The labels turn to the camera within a rebuild of the billboards.
  cafe.Frames(20);

  const render::SceneFrame scene = render::SceneCollector().Collect(cafe.World(), 540.0f / 1170.0f);
  const render::ScreenProjector projector{scene.view.projection * scene.view.view, {540, 1170}};
  struct Box {
    std::string text;
    engine::Rect rect;
  };
  std::vector<Box> boxes;
  for (const render::UiDraw& draw : render::CanvasCollector().Collect(cafe.World(), &projector)) {
    if (draw.kind != render::UiDraw::Kind::kText) continue;
    if (draw.objectName != "Title" && draw.objectName != "Price" &&
        draw.objectName != "PriceOutOfReach") {
      continue;
    }
    if (draw.objectName == "Title") titles.insert(draw.text);
    const float drawnPixels = render::FitDraw(draw, *font).pixels;
    EXPECT_GE(drawnPixels, kLegiblePixels)
        << draw.objectName << " \"" << draw.text << "\" is drawn " << drawnPixels << " px tall";
    const render::TextBlock block = render::LayoutDraw(draw, *font);
    if (block.glyphs.empty()) continue;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const render::PlacedGlyph& glyph : block.glyphs) {
      x0 = std::min(x0, glyph.rect.x);
      y0 = std::min(y0, glyph.rect.y);
      x1 = std::max(x1, glyph.rect.x + glyph.rect.width);
      y1 = std::max(y1, glyph.rect.y + glyph.rect.height);
    }
    boxes.push_back({draw.text, engine::Rect{x0, y0, x1 - x0, y1 - y0}});
  }
  EXPECT_TRUE(titles.contains("CASHIER SPEED")) << "the longest titles were not drawn";
  EXPECT_TRUE(titles.contains("WORKER SPEED")) << "the longest titles were not drawn";
  ASSERT_GE(boxes.size(), pads->ChildCount());
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = 0; b < a; ++b) {
      const engine::Rect overlap = render::Intersect(boxes[a].rect, boxes[b].rect);
      EXPECT_EQ(overlap.width * overlap.height, 0.0f)
          << '"' << boxes[a].text << "\" " << test_support::DescribeRect(boxes[a].rect)
          << " overlaps \"" << boxes[b].text << "\" " << test_support::DescribeRect(boxes[b].rect);
    }
  }
}

}  // namespace
}  // namespace bistro::app
