/*
 * Checks that a cached text layout reads exactly like a fresh one from LayoutDraw and is redone
 * when something it depends on changes. The tests drive a cache frame by frame: Layout for the
 * labels drawn, then EndFrame to close the frame. LaidOut keeps counting over the cache's whole
 * life while Size tells how many labels are still held, so the first shows reuse and the second
 * shows dropping.
 */
#include "render/text_layout_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/ui_geometry.h"
#include "tests/support/block_font.h"

namespace render {
namespace {

using engine::Rect;
using engine::TextLabel;

// The label that the change cases alter one field at a time. The sprite tag in its text gives the
// PlainText case something to show, since the tag turns into an icon only as rich text.
UiDraw Label() {
  UiDraw draw;
  draw.kind = UiDraw::Kind::kText;
  draw.text = "Tip 25 <sprite name=coin>";
  draw.rect = Rect{10.0f, 20.0f, 300.0f, 40.0f};
  draw.fontPixels = 20.0f;
  draw.alignment = TextLabel::Alignment::kCenter;
  return draw;
}

// The size check comes first because a fatal failure leaves this helper, which keeps the loop from
// indexing past the shorter list. Rects are compared exactly, with no tolerance for drift.
void ExpectSameGlyphs(const TextBlock& got, const TextBlock& want) {
  ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
  EXPECT_EQ(got.lines, want.lines);
  EXPECT_EQ(got.width, want.width);
  for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
    EXPECT_EQ(got.glyphs[i].rect, want.glyphs[i].rect) << "glyph " << i;
    EXPECT_EQ(got.glyphs[i].sprite, want.glyphs[i].sprite) << "glyph " << i;
  }
}

TEST(TextLayoutCacheTest, AnUnchangedLabelIsLaidOutOnceAndReadsAsAFreshLayout) {
  const test_support::BlockFont font;
  TextLayoutCache cache(font);
  const UiDraw label = Label();
  for (int frame = 0; frame < 3; ++frame) {
    ExpectSameGlyphs(cache.Layout(label), LayoutDraw(label, font));
    cache.EndFrame();
  }
  // The LayoutDraw calls above work straight from the font and do not count here.
  EXPECT_EQ(cache.LaidOut(), 1u);
}

struct ChangeCase {
  const char* name;
  std::function<void(UiDraw&)> change;
};

class TextLayoutCacheChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Whatever of a label's layout changes, the next frame shows the new one.
TEST_P(TextLayoutCacheChangeTest, AChangedLabelIsLaidOutAgain) {
  const test_support::BlockFont font;
  TextLayoutCache cache(font);
  UiDraw label = Label();
  cache.Layout(label);
  cache.EndFrame();
  GetParam().change(label);
  ExpectSameGlyphs(cache.Layout(label), LayoutDraw(label, font));
  // One for the label as it was, one for the changed label.
  EXPECT_EQ(cache.LaidOut(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TextLayoutCacheChangeTest,
    ::testing::Values(ChangeCase{"Text", [](UiDraw& d) { d.text = "Tip 26 <sprite name=coin>"; }},
                      ChangeCase{"PlainText", [](UiDraw& d) { d.richText = false; }},
                      ChangeCase{"Size", [](UiDraw& d) { d.fontPixels = 21.0f; }},
                      ChangeCase{"Widest", [](UiDraw& d) { d.maxWidth = 60.0f; }},
                      ChangeCase{"Place", [](UiDraw& d) { d.rect.x += 0.5f; }},
                      ChangeCase{"Height", [](UiDraw& d) { d.rect.height = 80.0f; }},
                      ChangeCase{"Alignment",
                                 [](UiDraw& d) { d.alignment = TextLabel::Alignment::kRight; }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TextLayoutCacheTest, LabelsNotDrawnForAFrameAreDropped) {
  const test_support::BlockFont font;
  TextLayoutCache cache(font);
  UiDraw shown = Label();
  UiDraw gone = Label();
  gone.text = "Closed";
  cache.Layout(shown);
  cache.Layout(gone);
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 2u);
  cache.Layout(shown);
  cache.EndFrame();
  // `gone` was not asked for between the two EndFrame calls, so the second one dropped it.
  EXPECT_EQ(cache.Size(), 1u);
  // The one that came back is laid out anew; the one that stayed is not.
  cache.Layout(shown);
  cache.Layout(gone);
  // Two from the first frame and one for `gone` coming back.
  EXPECT_EQ(cache.LaidOut(), 3u);
}

}  // namespace
}  // namespace render
