#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

// How much of a picture of the venue shows nothing: bare floor and sky, as shares of all
// its pixels. The floor is the one flat colour that covers most of the picture (darker
// where a shadow falls on it); the sky is the pale blue behind the venue.
struct ScreenShare {
  double bareFloor = 0.0;
  double sky = 0.0;

  double Empty() const { return bareFloor + sky; }

  // `rgb`: three bytes a pixel, rows in any order.
  static ScreenShare Measure(const std::vector<std::uint8_t>& rgb, int width, int height);
  // A PNG file; nothing when it cannot be read.
  static std::optional<ScreenShare> MeasureFile(const std::string& file);
};

}  // namespace render
