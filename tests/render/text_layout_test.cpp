/*
 * Pins down how text becomes placed glyphs: runs are decoded, fitted to a width by FitText, then
 * put in a rect by LayoutText. The expected numbers all follow from BlockFont, where at 20 px a
 * character advances 10 px, its ink starts 1 px in and is 8 px wide, and a line is 16 px high.
 * Coordinates grow upwards, so a later line has a smaller y.
 */
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "tests/support/block_font.h"

namespace render {
namespace {

using engine::Rect;
using engine::TextLabel;

using test_support::BlockFont;

TEST(TextLayoutTest, AnAmountWithItsCoinTagPutsTheIconAfterTheDigitsOnTheLine) {
  const BlockFont font;
  const Rect rect{0.0f, 0.0f, 200.0f, 40.0f};
  const TextBlock block = LayoutText(engine::ParseRichText("25 <sprite name=coin>"), font, 20.0f,
                                     rect, TextLabel::Alignment::kLeft);
  ASSERT_EQ(block.glyphs.size(), 3u);  // '2', '5', the coin; the space has no ink
  EXPECT_FALSE(block.glyphs[0].sprite);
  // The pen starts at 0 and the ink 1 px further; the next digit follows one advance of 10 later,
  // at 11.
  EXPECT_FLOAT_EQ(block.glyphs[0].rect.x, 1.0f);
  EXPECT_FLOAT_EQ(block.glyphs[1].rect.x, 11.0f);
  const PlacedGlyph& coin = block.glyphs[2];
  EXPECT_TRUE(coin.sprite);
  EXPECT_EQ(coin.spriteName, "coin");
  EXPECT_FLOAT_EQ(coin.rect.x, 30.0f);  // after "25 "
  // One line of 16 pixels centred in 40: the baseline sits at 28 - 12 = 16.
  EXPECT_FLOAT_EQ(coin.rect.y, 12.0f);  // from the descent
  EXPECT_FLOAT_EQ(coin.rect.height, 16.0f);
  EXPECT_FLOAT_EQ(block.glyphs[0].rect.y, 16.0f);
  EXPECT_FLOAT_EQ(block.glyphs[0].rect.height, 10.0f);
  EXPECT_FLOAT_EQ(block.glyphs[0].u1, 0.3f);
  // An icon advances by 1.05 times its height, so the line is 30 + 16.8 = 46.8 px wide.
  EXPECT_NEAR(block.width, 30.0f + 16.0f * 1.05f, 1e-4f);
}

TEST(TextLayoutTest, AlignmentPlacesEachLineAcrossTheRect) {
  const BlockFont font;
  const Rect rect{100.0f, 0.0f, 100.0f, 40.0f};
  const std::vector<engine::TextRun> runs{{engine::TextRun::Kind::kText, "ab\nabcd"}};
  struct Case {
    TextLabel::Alignment alignment;
    float firstLineX;
    float secondLineX;
  };
  // "ab" is 20 px wide and "abcd" 40, in a rect from 100 to 200. Centred, they start at 100 + 80 /
  // 2 = 140 and 100 + 60 / 2 = 130; on the right, at 180 and 160. The ink offset adds 1 to each.
  for (const Case c : {Case{TextLabel::Alignment::kLeft, 101.0f, 101.0f},
                       Case{TextLabel::Alignment::kCenter, 141.0f, 131.0f},
                       Case{TextLabel::Alignment::kRight, 181.0f, 161.0f}}) {
    const TextBlock block = LayoutText(runs, font, 20.0f, rect, c.alignment);
    ASSERT_EQ(block.glyphs.size(), 6u);
    EXPECT_EQ(block.lines, 2);
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.x, c.firstLineX);
    // The line break makes no glyph, so glyph 2 is the first of the second line.
    EXPECT_FLOAT_EQ(block.glyphs[2].rect.x, c.secondLineX);
    // The second line sits one line height (16) below the first.
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.y - block.glyphs[2].rect.y, 16.0f);
  }
}

TEST(TextLayoutTest, BiggerLabelsScaleTheBakedGlyphs) {
  const BlockFont font;
  const TextBlock block = LayoutText({{engine::TextRun::Kind::kText, "ab"}}, font, 40.0f,
                                     Rect{0, 0, 100, 100}, TextLabel::Alignment::kLeft);
  ASSERT_EQ(block.glyphs.size(), 2u);
  // Twice the 20 px size doubles both the 8 px of ink and the 10 px advance.
  EXPECT_FLOAT_EQ(block.glyphs[0].rect.width, 16.0f);
  EXPECT_FLOAT_EQ(block.glyphs[1].rect.x - block.glyphs[0].rect.x, 20.0f);
}

TEST(TextLayoutTest, MissingCharactersShowAsQuestionMarksAndBrokenUtf8Survives) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), std::u32string(U"a\u00E9z"));
  // A lead byte with its continuation missing becomes one replacement character, and decoding ends
  // there instead of reading on past the text.
  EXPECT_EQ(DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC!"), std::u32string(U"\u20AC!"));
  const BlockFont font;
  const TextBlock block = LayoutText({{engine::TextRun::Kind::kText, "\xE2\x82\xAC"}}, font, 20.0f,
                                     Rect{0, 0, 100, 100}, TextLabel::Alignment::kLeft);
  EXPECT_EQ(block.glyphs.size(), 1u);  // the euro sign is not in the font: '?'
}

// A title that may be no wider than its pad: its words break onto lines first, and only a
// word still too wide shrinks the label. Every character is 10 px wide at 20 px.
TEST(TextLayoutTest, ALabelWiderThanItsLimitWrapsAtSpacesAndThenShrinks) {
  const BlockFont font;
  struct Case {
    const char* text;
    float maxWidth;
    const char* lines;
    float pixels;
  };
  // A limit of 0 means no limit. Thirteen characters are 130 px and just fit 130; at 100 the space
  // gives way to a line break. Within 35, "CASHIER" alone is still 70 px, so the size halves from
  // 20 to 10.
  for (const Case c : {Case{"CASHIER SPEED", 0.0f, "CASHIER SPEED", 20.0f},
                       Case{"CASHIER SPEED", 130.0f, "CASHIER SPEED", 20.0f},
                       Case{"CASHIER SPEED", 100.0f, "CASHIER\nSPEED", 20.0f},
                       Case{"A B C D", 30.0f, "A B\nC D", 20.0f},
                       Case{"CASHIER SPEED", 35.0f, "CASHIER\nSPEED", 10.0f},
                       Case{"OPEN\nNOW", 100.0f, "OPEN\nNOW", 20.0f}}) {
    SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.maxWidth));
    const FittedText fitted =
        FitText({{engine::TextRun::Kind::kText, c.text}}, font, 20.0f, c.maxWidth);
    // Breaks are written into the text itself, so wrapping does not split the run.
    ASSERT_EQ(fitted.runs.size(), 1u);
    EXPECT_EQ(fitted.runs[0].value, c.lines);
    EXPECT_FLOAT_EQ(fitted.pixels, c.pixels);
    if (c.maxWidth > 0.0f) {
      // An empty rect will do, because only the block's width is read and that does not depend on
      // the rect.
      const TextBlock block = LayoutText(fitted.runs, font, fitted.pixels, Rect{0, 0, 0, 0},
                                         TextLabel::Alignment::kLeft);
      EXPECT_LE(block.width, c.maxWidth + 1e-3f);
    }
  }
}

TEST(TextLayoutTest, APriceWithItsCoinOnlyShrinksToFit) {
  const BlockFont font;
  // "1200 " is 50 px; the coin is a square of the text's height (16) and a little.
  const FittedText fitted =
      FitText(engine::ParseRichText("1200 <sprite name=coin>"), font, 20.0f, 40.0f);
  EXPECT_EQ(fitted.runs.size(), 2u);
  // At 20 px the line is 50 + 16.8 = 66.8 px, so fitting 40 takes a size of about 20 * 40 / 66.8 =
  // 12.
  EXPECT_LT(fitted.pixels, 20.0f);
  const TextBlock block =
      LayoutText(fitted.runs, font, fitted.pixels, Rect{0, 0, 0, 0}, TextLabel::Alignment::kLeft);
  EXPECT_NEAR(block.width, 40.0f, 1e-3f);
}

}  // namespace
}  // namespace render
