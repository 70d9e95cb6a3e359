/*
 * Turns runs of text and sprites into placed rectangles, and makes text fit a width. LayoutText
 * first gathers lines, with pen positions counted from each line's start, and places them once
 * their widths and number are known. FitText measures through LayoutText itself, so fitting and
 * drawing agree; it wraps plain text first and shrinks the pixel size only if a line is still too
 * wide. Y grows upwards, so later lines have lower baselines.
 */
#include "render/text_layout.h"

#include <algorithm>

namespace render {

namespace {

struct LineItem {
  const Glyph* glyph = nullptr;  // nullptr: a sprite
  std::string sprite;
  float x = 0.0f;  // pen position from the line's start, in output pixels
};

struct Line {
  std::vector<LineItem> items;
  float width = 0.0f;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Tested before the following bytes are read, so a sequence cut off by the end of the text is
    // replaced, not read past.
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each following byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives U+00E9.
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so whatever broke the sequence is still decoded: C3 41
      // gives U+FFFD, then A.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

engine::Rect InkBounds(const TextBlock& block) {
  if (block.glyphs.empty()) return engine::Rect{};
  // Starts at the first glyph, not at zero, or text away from the origin would stretch the box
  // back to it.
  float x0 = block.glyphs.front().rect.x, y0 = block.glyphs.front().rect.y;
  float x1 = x0, y1 = y0;
  for (const PlacedGlyph& glyph : block.glyphs) {
    x0 = std::min(x0, glyph.rect.x);
    y0 = std::min(y0, glyph.rect.y);
    x1 = std::max(x1, glyph.rect.x + glyph.rect.width);
    y1 = std::max(y1, glyph.rect.y + glyph.rect.height);
  }
  return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Lines break only at newlines in the runs, and nothing is clipped: rect serves to place the
// block, which may spill over it. A character the font lacks becomes a question mark, or is
// dropped if the font lacks that too.
TextBlock LayoutText(const std::vector<engine::TextRun>& runs, const GlyphSource& font,
                     float pixels, const engine::Rect& rect,
                     engine::TextLabel::Alignment alignment) {
  TextBlock block;
  if (font.BakedPixels() <= 0.0f || pixels <= 0.0f) return block;
  const float k = pixels / font.BakedPixels();
  const float ascent = font.Ascent() * k;
  const float descent = font.Descent() * k;
  const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * k;
  // Descent is negative below the baseline: ascent 8 and descent -2 make a sprite 10 high, set 2
  // below the baseline.
  const float spriteSize = ascent - descent;
  const Glyph* fallback = font.Find(U'?');

  // There is a line from the start, so empty runs still count as one. A new run carries on along
  // the last line.
  std::vector<Line> lines(1);
  for (const engine::TextRun& run : runs) {
    if (run.kind == engine::TextRun::Kind::kSprite) {
      Line& line = lines.back();
      line.items.push_back({nullptr, run.value, line.width});
      line.width += spriteSize * 1.05f;
      continue;
    }
    for (const char32_t c : DecodeUtf8(run.value)) {
      if (c == U'\n') {
        lines.emplace_back();
        continue;
      }
      if (c == U'\r') continue;
      const Glyph* glyph = font.Find(c);
      if (glyph == nullptr) glyph = fallback;
      if (glyph == nullptr) continue;
      Line& line = lines.back();
      line.items.push_back({glyph, {}, line.width});
      line.width += glyph->advance * k;
    }
  }

  block.lines = static_cast<int>(lines.size());
  const float total = lineHeight * static_cast<float>(lines.size());
  // Centres the block in height: in a rect 100 high at y 0, two lines of 20 with ascent 15 put the
  // first baseline at 50 + 20 - 15 = 55 and the second at 35.
  float baseline = rect.y + rect.height * 0.5f + total * 0.5f - ascent;
  for (const Line& line : lines) {
    block.width = std::max(block.width, line.width);
    float start = rect.x;
    if (alignment == engine::TextLabel::Alignment::kCenter) {
      start = rect.x + (rect.width - line.width) * 0.5f;
    } else if (alignment == engine::TextLabel::Alignment::kRight) {
      start = rect.x + rect.width - line.width;
    }
    for (const LineItem& item : line.items) {
      PlacedGlyph placed;
      if (item.glyph == nullptr) {
        placed.sprite = true;
        placed.spriteName = item.sprite;
        placed.rect = {start + item.x, baseline + descent, spriteSize, spriteSize};
      } else {
        const Glyph& g = *item.glyph;
        // Nothing to draw, but its advance already moved the pen for the items after it.
        if (g.width <= 0.0f || g.height <= 0.0f) continue;  // a space
        // The glyph's offset counts downwards from the baseline, so an offsetY of -8 puts its top
        // 8 * k above.
        const float top = baseline - g.offsetY * k;
        placed.rect = {start + item.x + g.offsetX * k, top - g.height * k, g.width * k,
                       g.height * k};
        placed.u0 = g.u0;
        placed.v0 = g.v0;
        placed.u1 = g.u1;
        placed.v1 = g.v1;
      }
      block.glyphs.push_back(std::move(placed));
    }
    baseline -= lineHeight;
  }
  return block;
}

namespace {

// The width comes from the advances alone, so an empty rect will do for measuring.
float WidthOf(const std::vector<engine::TextRun>& runs, const GlyphSource& font, float pixels) {
  return LayoutText(runs, font, pixels, engine::Rect{0.0f, 0.0f, 0.0f, 0.0f},
                    engine::TextLabel::Alignment::kLeft)
      .width;
}

float WidthOf(const std::string& text, const GlyphSource& font, float pixels) {
  return WidthOf({{engine::TextRun::Kind::kText, text}}, font, pixels);
}

// The text's words on as few lines as fit `maxWidth`; a word wider than that has a line
// of its own.
std::string Wrap(const std::string& text, const GlyphSource& font, float pixels, float maxWidth) {
  std::string out;
  std::string line;
  std::size_t start = 0;
  // Reaching text.size() is allowed once, for the empty word of an empty text or after a final
  // separator; start then passes the end and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const bool forcedBreak = end < text.size() && text[end] == '\n';
    // An empty line takes any word unmeasured, which is how one wider than maxWidth gets in.
    if (line.empty()) {
      line = word;
    } else if (WidthOf(line + " " + word, font, pixels) <= maxWidth) {
      line += " " + word;
    } else {
      out += line + "\n";
      line = word;
    }
    if (forcedBreak) {
      out += line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  return out + line;
}

}  // namespace

FittedText FitText(std::vector<engine::TextRun> runs, const GlyphSource& font, float pixels,
                   float maxWidth) {
  FittedText fitted{std::move(runs), pixels};
  // A maxWidth of zero or less means no limit.
  if (maxWidth <= 0.0f || WidthOf(fitted.runs, font, pixels) <= maxWidth) return fitted;
  // Wrap works on a bare string, so runs with a sprite among them skip it and can only shrink.
  const bool plain = std::all_of(fitted.runs.begin(), fitted.runs.end(), [](const auto& run) {
    return run.kind == engine::TextRun::Kind::kText;
  });
  if (plain) {
    std::string text;
    // Joined first, so that a word split between two runs is measured and wrapped whole.
    for (const engine::TextRun& run : fitted.runs) text += run.value;
    fitted.runs = {{engine::TextRun::Kind::kText, Wrap(text, font, pixels, maxWidth)}};
  }
  const float width = WidthOf(fitted.runs, font, pixels);
  // Each advance and sprite scales with the pixel size, so one division is enough: 300 wide at 24
  // pixels with room for 200 gives 16.
  if (width > maxWidth) fitted.pixels = pixels * maxWidth / width;
  return fitted;
}

}  // namespace render
