#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace render {

// One baked character: where its picture lies on the atlas and how it sits on the line,
// in pixels of the baked size (y grows downwards from the baseline, as fonts have it).
struct Glyph {
  float advance = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// Metrics of a font at one size; labels of any size scale them.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual float BakedPixels() const = 0;
  virtual float Ascent() const = 0;   // above the baseline, positive
  virtual float Descent() const = 0;  // below the baseline, negative
  virtual float LineGap() const = 0;
  // nullptr for a character the font does not have.
  virtual const Glyph* Find(char32_t codepoint) const = 0;
};

// The characters of Latin-1 rendered once from a TrueType file into a coverage texture.
class FontAtlas final : public GlyphSource {
 public:
  static constexpr char32_t kFirst = 32;
  static constexpr char32_t kLast = 255;

  // Nothing, with the reason in `error`, when the file is missing or not a font.
  static std::optional<FontAtlas> Load(const std::filesystem::path& file, float pixels,
                                       std::string& error);

  float BakedPixels() const override { return pixels_; }
  float Ascent() const override { return ascent_; }
  float Descent() const override { return descent_; }
  float LineGap() const override { return lineGap_; }
  const Glyph* Find(char32_t codepoint) const override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // One byte of coverage per pixel, rows from the top.
  const std::vector<std::uint8_t>& Coverage() const { return coverage_; }

 private:
  float pixels_ = 0.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineGap_ = 0.0f;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> coverage_;
  std::vector<Glyph> glyphs_;
};

}  // namespace render
