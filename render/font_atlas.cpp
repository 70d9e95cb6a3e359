/*
 * Bakes one TrueType font at one pixel height into a square sheet of coverage bytes plus a table
 * of glyphs. Load reads the file, takes the line metrics, doubles the sheet until the characters
 * fit, then turns their pixel boxes into texture coordinates. Find afterwards indexes that table
 * by code point.
 */
#include "render/font_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace render {

std::optional<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, float pixels,
                                         std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": the font cannot be read";
    return std::nullopt;
  }
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (data.size() < 12 || offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
    error = file.string() + ": not a TrueType font";
    return std::nullopt;
  }
  FontAtlas atlas;
  atlas.pixels_ = pixels;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  atlas.descent_ = static_cast<float>(descent) * scale;
  atlas.lineGap_ = static_cast<float>(gap) * scale;

  constexpr int kCount = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_bakedchar> baked(kCount);
  // Grow the sheet until every character fits.
  for (int side = 256; side <= 4096; side *= 2) {
    atlas.width_ = side;
    atlas.height_ = side;
    // Clears the whole sheet at its new size, so a failed smaller attempt leaves no pixels behind.
    atlas.coverage_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    const int rows = stbtt_BakeFontBitmap(data.data(), offset, pixels, atlas.coverage_.data(), side,
                                          side, static_cast<int>(kFirst), kCount, baked.data());
    // stb returns a positive row count only when the whole range fitted; zero or less means trying
    // the next size.
    if (rows > 0) break;
    if (side == 4096) {
      error = file.string() + ": the characters do not fit on one sheet";
      return std::nullopt;
    }
  }
  const float w = static_cast<float>(atlas.width_);
  const float h = static_cast<float>(atlas.height_);
  atlas.glyphs_.reserve(kCount);
  for (const stbtt_bakedchar& c : baked) {
    Glyph g;
    g.advance = c.xadvance;
    g.offsetX = c.xoff;
    g.offsetY = c.yoff;
    g.width = static_cast<float>(c.x1 - c.x0);
    g.height = static_cast<float>(c.y1 - c.y0);
    // Divides by the final sheet size: a left edge at pixel 64 of a 256 sheet becomes 0.25.
    g.u0 = static_cast<float>(c.x0) / w;
    g.v0 = static_cast<float>(c.y0) / h;
    g.u1 = static_cast<float>(c.x1) / w;
    g.v1 = static_cast<float>(c.y1) / h;
    atlas.glyphs_.push_back(g);
  }
  return atlas;
}

const Glyph* FontAtlas::Find(char32_t codepoint) const {
  // Checked before subtracting, as char32_t is unsigned and 31 - 32 would wrap. 'A' is 65, so it
  // sits at index 33.
  if (codepoint < kFirst || codepoint > kLast) return nullptr;
  return &glyphs_[codepoint - kFirst];
}

}  // namespace render
