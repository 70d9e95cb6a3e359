#pragma once

#include "render/font_atlas.h"

namespace test_support {

// Every printable character is 10 pixels wide (8 inked), 10 tall above the baseline; the
// space is ink-free. Baked at 20 pixels.
class BlockFont : public render::GlyphSource {
 public:
  BlockFont() {
    glyph_ = render::Glyph{10.0f, 1.0f, -10.0f, 8.0f, 10.0f, 0.1f, 0.2f, 0.3f, 0.4f};
    space_ = render::Glyph{10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0};
  }
  float BakedPixels() const override { return 20.0f; }
  float Ascent() const override { return 12.0f; }
  float Descent() const override { return -4.0f; }
  float LineGap() const override { return 0.0f; }
  const render::Glyph* Find(char32_t c) const override {
    if (c == U' ') return &space_;
    if (c >= U'!' && c <= U'~') return &glyph_;
    return nullptr;
  }

 private:
  render::Glyph glyph_;
  render::Glyph space_;
};

}  // namespace test_support
