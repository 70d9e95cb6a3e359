/*
 * Sorts a picture's pixels in two passes to tell how much of it is empty. The first counts the sky
 * and tallies the exact colours of the rest; the commonest of these is taken as the floor's, and
 * the second pass counts the pixels that are a shade of it. MeasureFile decodes a file and hands
 * its bytes to Measure.
 */
#include "render/screen_share.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace render {

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const std::vector<std::uint8_t>& rgb, std::size_t pixel) {
  const std::size_t i = pixel * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool IsSky(const Rgb& p) {
  return p.b >= p.r + 15 && p.b >= p.g && p.r >= 150;
}

// The floor's colour scaled down by a shadow, within rounding.
bool IsFloor(const Rgb& p, const Rgb& floor) {
  // Least squares gives the k that brings the floor's colour closest to p: for floor (200, 180,
  // 160) and p (160, 144, 128), 78400 / 98000 = 0.8, with nothing left over in any channel.
  const double dot = p.r * floor.r + p.g * floor.g + p.b * floor.b;
  const double norm = floor.r * floor.r + floor.g * floor.g + floor.b * floor.b;
  const double k = dot / norm;
  if (k < 0.55 || k > 1.03) return false;
  constexpr double kTolerance = 6.0;
  return std::abs(p.r - k * floor.r) <= kTolerance && std::abs(p.g - k * floor.g) <= kTolerance &&
         std::abs(p.b - k * floor.b) <= kTolerance;
}

}  // namespace

ScreenShare ScreenShare::Measure(const std::vector<std::uint8_t>& rgb, int width, int height) {
  ScreenShare share;
  const std::size_t count =
      static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  // An empty picture or too short a buffer reports zero for both shares.
  if (count == 0 || rgb.size() < count * 3) return share;
  std::unordered_map<int, std::size_t> colours;
  std::size_t sky = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb p = At(rgb, i);
    if (IsSky(p)) {
      ++sky;
    } else {
      ++colours[p.r << 16 | p.g << 8 | p.b];
    }
  }
  std::size_t floor = 0;
  if (!colours.empty()) {
    const int mode =
        std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first;
    const Rgb floorColour{mode >> 16 & 0xFF, mode >> 8 & 0xFF, mode & 0xFF};
    for (std::size_t i = 0; i < count; ++i) {
      const Rgb p = At(rgb, i);
      // Sky is ruled out first so that no pixel counts twice and the two shares never add up to
      // more than 1.
      if (!IsSky(p) && IsFloor(p, floorColour)) ++floor;
    }
  }
  share.sky = static_cast<double>(sky) / static_cast<double>(count);
  share.bareFloor = static_cast<double>(floor) / static_cast<double>(count);
  return share;
}

std::optional<ScreenShare> ScreenShare::MeasureFile(const std::string& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds, matching the three bytes a pixel that
  // Measure reads.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
  if (pixels == nullptr) return std::nullopt;
  const std::vector<std::uint8_t> rgb(pixels,
                                      pixels + static_cast<std::size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return Measure(rgb, width, height);
}

}  // namespace render
