#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

struct HexCase {
  const char* text;
  std::optional<Color> expected;
};

class ColorFromHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHexTest, ParsesOrRejects) {
  const HexCase& c = GetParam();
  const std::optional<Color> parsed = Color::FromHex(c.text);
  ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
  if (parsed) {
    EXPECT_TRUE(Approximately(*parsed, *c.expected, 1e-6f)) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorFromHexTest,
    ::testing::Values(HexCase{"#FF0000", Color(1, 0, 0, 1)}, HexCase{"00ff00", Color(0, 1, 0, 1)},
                      HexCase{"#0000FF80", Color(0, 0, 1, 128.0f / 255.0f)},
                      HexCase{"#F0A", Color(1, 0, 170.0f / 255.0f, 1)},
                      HexCase{"#F0A8", Color(1, 0, 170.0f / 255.0f, 136.0f / 255.0f)},
                      HexCase{"", std::nullopt}, HexCase{"#", std::nullopt},
                      HexCase{"#12345", std::nullopt}, HexCase{"#GG0000", std::nullopt},
                      HexCase{"#FF0000FF00", std::nullopt}, HexCase{"red", std::nullopt}));

TEST(ColorTest, HtmlStringKnowsNamesAndNeedsHashForHex) {
  EXPECT_EQ(Color::FromHtmlString("Red"), Color(1, 0, 0, 1));
  EXPECT_TRUE(Approximately(*Color::FromHtmlString("orange"), Color(1, 165.0f / 255.0f, 0, 1)));
  EXPECT_EQ(Color::FromHtmlString("#00FFFF"), Color::FromHtmlString("cyan"));
  EXPECT_FALSE(Color::FromHtmlString("00FFFF").has_value());
  EXPECT_FALSE(Color::FromHtmlString("notacolour").has_value());
}

TEST(ColorTest, HexRoundTripsAndClampsChannels) {
  const Color c(0.2f, 0.4f, 0.6f, 0.8f);
  EXPECT_TRUE(Approximately(*Color::FromHex(c.ToHex()), c, 0.5f / 255.0f));
  EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 1.0f).ToHex(), "FF0000FF");
}

TEST(ColorTest, LerpClampsButUnclampedExtrapolates) {
  EXPECT_EQ(Lerp(kColorBlack, kColorWhite, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Lerp(kColorBlack, kColorWhite, 3.0f), kColorWhite);
  EXPECT_EQ(Lerp(kColorBlack, kColorWhite, -1.0f), kColorBlack);
  EXPECT_EQ(LerpUnclamped(kColorClear, Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
}

}  // namespace
}  // namespace engine
