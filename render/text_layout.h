#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/text_label.h"
#include "render/font_atlas.h"

namespace render {

// One character or inline sprite of a laid-out label, in screen pixels (origin at the
// lower left).
struct PlacedGlyph {
  engine::Rect rect;
  bool sprite = false;
  std::string spriteName;                            // sprites
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // characters, on the font atlas
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;  // of the widest line
  int lines = 0;
};

// The smallest rect holding every placed glyph; empty when nothing was placed.
engine::Rect InkBounds(const TextBlock& block);

// Decodes UTF-8; a broken sequence becomes U+FFFD and the decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

// Places a label's text in `rect`: lines at its line breaks, each aligned across the rect,
// the block centred upright. An inline sprite takes a square of the text's height.
// Characters the font lacks are drawn as '?'.
TextBlock LayoutText(const std::vector<engine::TextRun>& runs, const GlyphSource& font,
                     float pixels, const engine::Rect& rect,
                     engine::TextLabel::Alignment alignment);

// A label that may be no wider than `maxWidth` pixels: where a line would be wider its
// words go onto lines of their own, and if one word alone still is, the whole label
// shrinks until it fits. Texts with inline sprites are only shrunk.
struct FittedText {
  std::vector<engine::TextRun> runs;
  float pixels = 0.0f;
};
FittedText FitText(std::vector<engine::TextRun> runs, const GlyphSource& font, float pixels,
                   float maxWidth);

}  // namespace render
