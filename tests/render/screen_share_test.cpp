#include "render/screen_share.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace render {
namespace {

// A 10 x 10 picture painted row by row.
struct Picture {
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(300, 0);
  void Row(int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int x = 0; x < 10; ++x) {
      const std::size_t i = static_cast<std::size_t>((y * 10 + x) * 3);
      rgb[i] = r;
      rgb[i + 1] = g;
      rgb[i + 2] = b;
    }
  }
};

TEST(ScreenShareTest, TheFlatFloorItsShadowsAndTheSkyCountAsEmptyAndNothingElse) {
  Picture picture;
  picture.Row(0, 212, 232, 245);                              // sky
  picture.Row(1, 200, 225, 245);                              // sky, lower in its gradient
  for (int y = 2; y < 6; ++y) picture.Row(y, 247, 229, 191);  // the floor, most of the picture
  picture.Row(6, 173, 160, 134);                              // the floor in a shadow
  picture.Row(7, 230, 104, 46);                               // an oven
  picture.Row(8, 255, 241, 212);                              // a cream counter top
  picture.Row(9, 78, 84, 92);                                 // a dark belt, bluish grey
  const ScreenShare share = ScreenShare::Measure(picture.rgb, 10, 10);
  EXPECT_DOUBLE_EQ(share.sky, 0.2);
  EXPECT_DOUBLE_EQ(share.bareFloor, 0.5);
  EXPECT_DOUBLE_EQ(share.Empty(), 0.7);
}

TEST(ScreenShareTest, APictureThatCannotBeReadHasNoFigures) {
  EXPECT_FALSE(ScreenShare::MeasureFile("/nonexistent/picture.png").has_value());
}

}  // namespace
}  // namespace render
