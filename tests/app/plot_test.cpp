/*
 * Writes a band plot of two panels to a PNG in a scratch directory, decodes it with stb_image and
 * checks its size and colours. The size must come from the plot's own settings, and the colours
 * show that both figures were drawn. A second write, into a directory that does not exist, has to
 * fail with a message.
 */
#include "app/plot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

// Gives eleven points with the band at half and one and a half times the middle: at scale 100 and
// x = 4, 200 to 600 around 400.
BandSeries RisingSeries(const char* name, double scale) {
  BandSeries series;
  series.name = name;
  for (int i = 0; i <= 10; ++i) {
    series.x.push_back(i);
    series.middle.push_back(scale * i);
    series.low.push_back(scale * i * 0.5);
    series.high.push_back(scale * i * 1.5);
  }
  return series;
}

TEST(PlotTest, TinyPlotDecodesAsAPictureOfItsSizeWithItsBands) {
  BandPlot plot;
  plot.title = "test";
  plot.xAxis = "game time (s)";
  plot.middleName = "median";
  plot.bandName = "min–max";
  plot.width = 400;
  plot.panelHeight = 250;
  for (const char* title : {"venue 0", "venue 1"}) {
    plot.panels.push_back(
        {title, RisingSeries("balance (coins)", 100), RisingSeries("player level", 1)});
  }
  const test_support::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(WriteBandPlot(plot, dir / "plot.png", error)) << error;

  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 3 asks for three bytes a pixel whatever the file holds, as the 3 * i indexing below
  // needs.
  const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
      stbi_load((dir / "plot.png").c_str(), &width, &height, &channels, 3), &stbi_image_free);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, plot.Height());
  EXPECT_GT(height, 2 * plot.panelHeight);
  // Both figures are drawn: bluish pixels of the left one and orange ones of the right,
  // the pale of their bands among them.
  int blue = 0;
  int paleBlue = 0;
  int orange = 0;
  for (int i = 0; i < width * height; ++i) {
    const int r = pixels.get()[3 * i];
    const int b = pixels.get()[3 * i + 2];
    if (b - r > 60) ++blue;
    if (b - r > 30 && r > 150) ++paleBlue;
    if (r - b > 60) ++orange;
  }
  EXPECT_GT(blue, 1000);
  EXPECT_GT(paleBlue, 1000);
  EXPECT_GT(orange, 1000);
  EXPECT_FALSE(WriteBandPlot(plot, dir / "missing" / "plot.png", error));
  EXPECT_NE(error.find("plot.png: cannot be written"), std::string::npos) << error;
}

}  // namespace
}  // namespace bistro::app
