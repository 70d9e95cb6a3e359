/*
 * Stacks two pictures into one image and records, for each, the scale and offset that carry its
 * own 0 to 1 coordinates into the shared one. The constructor sizes and clears the image first,
 * because Paste writes straight into it without checking bounds. Place later applies the recorded
 * offsets, so pasting and recording must use the same corners.
 */
#include "render/ui_atlas.h"

#include <algorithm>
#include <cstddef>

namespace render {

namespace {

// Room for a doubled edge on every side of a part.
constexpr int kBorder = 1;

}  // namespace

UiAtlas::UiAtlas(const RgbaImage& icons, const RgbaImage& font) {
  // Icons above, characters below, each inside its border.
  image_.width = std::max(icons.width, font.width) + 2 * kBorder;
  image_.height = icons.height + font.height + 4 * kBorder;
  image_.pixels.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
  // Three borders lie above the characters: icons 64 rows high fill rows 1 to 64, rows 65 and 66
  // are the borders between, and the characters start at row 67.
  const int fontTop = icons.height + 3 * kBorder;
  Paste(icons, kBorder, kBorder);
  Paste(font, kBorder, fontTop);
  const engine::Vec2 size(static_cast<float>(image_.width), static_cast<float>(image_.height));
  auto part = [&](const RgbaImage& image, int x, int y) {
    return Layout::Part{
        engine::Vec2(static_cast<float>(image.width), static_cast<float>(image.height)) / size,
        engine::Vec2(static_cast<float>(x), static_cast<float>(y)) / size};
  };
  layout_.icons_ = part(icons, kBorder, kBorder);
  layout_.font_ = part(font, kBorder, fontTop);
}

void UiAtlas::Paste(const RgbaImage& part, int x, int y) {
  // An empty part has no edge to double, and std::clamp below needs an upper bound of at least 0.
  if (part.width <= 0 || part.height <= 0) return;
  for (int row = -kBorder; row < part.height + kBorder; ++row) {
    const int from = std::clamp(row, 0, part.height - 1);
    for (int column = -kBorder; column < part.width + kBorder; ++column) {
      const int fromColumn = std::clamp(column, 0, part.width - 1);
      const std::size_t source = (static_cast<std::size_t>(from) * part.width + fromColumn) * 4;
      const std::size_t target =
          (static_cast<std::size_t>(y + row) * image_.width + (x + column)) * 4;
      std::copy_n(part.pixels.begin() + static_cast<std::ptrdiff_t>(source), 4,
                  image_.pixels.begin() + static_cast<std::ptrdiff_t>(target));
    }
  }
}

engine::Vec2 UiAtlas::Layout::Place(UiBatch::Texture texture, const engine::Vec2& uv) const {
  const Part& part = texture == UiBatch::Texture::kFont ? font_ : icons_;
  return part.offset + uv * part.scale;
}

}  // namespace render
