#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/rect.h"
#include "engine/ui/text_label.h"
#include "render/font_atlas.h"
#include "render/text_layout.h"
#include "render/ui_draw.h"

namespace render {

// Keeps each label's laid-out characters while its text, size, widest width, place and
// alignment stay the same: most labels of a canvas read the same frame after frame, and
// fitting and laying one out decodes and measures it all again. A layout not asked for
// during a frame is dropped at its end.
class TextLayoutCache {
 public:
  explicit TextLayoutCache(const GlyphSource& font) : font_(font) {}

  // The label's characters, as LayoutDraw places them.
  const TextBlock& Layout(const UiDraw& draw);
  // Drops what the frame now ending did not ask for.
  void EndFrame();

  std::size_t Size() const { return entries_.size(); }
  // Layouts worked out rather than found, since the cache was made.
  std::size_t LaidOut() const { return laidOut_; }

 private:
  struct Key {
    std::string text;
    bool richText = true;
    float fontPixels = 0.0f;
    float maxWidth = 0.0f;
    engine::Rect rect;
    engine::TextLabel::Alignment alignment = engine::TextLabel::Alignment::kCenter;
  };
  struct Entry {
    Key key;
    TextBlock block;
    std::uint64_t frame = 0;
  };
  static std::size_t HashOf(const UiDraw& draw);
  static bool Matches(const Key& key, const UiDraw& draw);

  const GlyphSource& font_;
  // By the hash of the key; a rare clash of two labels is laid out again, never mixed up.
  std::unordered_map<std::size_t, Entry> entries_;
  std::uint64_t frame_ = 1;
  std::size_t laidOut_ = 0;
};

}  // namespace render
