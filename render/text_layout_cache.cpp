/*
 * Looks a label up by a hash of everything that decides its layout and lays it out afresh only
 * when the stored key differs. Layout stamps the entry it returns with the current frame number,
 * and EndFrame erases entries without that stamp before raising the number. EndFrame therefore has
 * to come after the frame's last Layout call.
 */
#include "render/text_layout_cache.h"

#include <bit>
#include <functional>
#include <iterator>

#include "render/ui_geometry.h"

namespace render {

namespace {

std::size_t Mix(std::size_t hash, std::size_t value) {
  return hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
}

std::size_t BitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

std::size_t TextLayoutCache::HashOf(const UiDraw& draw) {
  std::size_t hash = std::hash<std::string>{}(draw.text);
  for (const float value : {draw.fontPixels, draw.maxWidth, draw.rect.x, draw.rect.y,
                            draw.rect.width, draw.rect.height}) {
    hash = Mix(hash, BitsOf(value));
  }
  hash = Mix(hash, static_cast<std::size_t>(draw.alignment));
  return Mix(hash, draw.richText ? 1u : 0u);
}

bool TextLayoutCache::Matches(const Key& key, const UiDraw& draw) {
  // Exact comparisons: a layout is reused only where it would come out the same.
  return key.text == draw.text && key.richText == draw.richText &&
         key.fontPixels == draw.fontPixels && key.maxWidth == draw.maxWidth &&
         key.rect == draw.rect && key.alignment == draw.alignment;
}

const TextBlock& TextLayoutCache::Layout(const UiDraw& draw) {
  Entry& entry = entries_[HashOf(draw)];
  // Frame 0 marks an entry that operator[] has just made, since frame_ starts at 1; without this
  // test a draw equal to the default key would get a block never laid out.
  if (entry.frame == 0 || !Matches(entry.key, draw)) {
    entry.key =
        Key{draw.text, draw.richText, draw.fontPixels, draw.maxWidth, draw.rect, draw.alignment};
    entry.block = LayoutDraw(draw, font_);
    ++laidOut_;
  }
  entry.frame = frame_;
  return entry.block;
}

void TextLayoutCache::EndFrame() {
  std::erase_if(entries_, [this](const auto& item) { return item.second.frame != frame_; });
  ++frame_;
}

}  // namespace render
