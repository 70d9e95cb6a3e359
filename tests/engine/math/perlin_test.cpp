#include "engine/math/perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PerlinNoiseTest, StaysInRangeEverywhereIncludingHugeRows) {
  // Rows of the field are picked from random 32-bit integers, so they reach the billions.
  const float rows[] = {0.0f, -3.7f, 12.25f, 2147483647.0f, -2147483648.0f, 3.0e20f};
  for (float row : rows) {
    for (int i = 0; i < 400; ++i) {
      const float v = PerlinNoise(row, static_cast<float>(i) * 0.137f - 20.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
}

TEST(PerlinNoiseTest, IsDeterministicAndHalfAtLatticePoints) {
  EXPECT_EQ(PerlinNoise(3.3f, 7.9f), PerlinNoise(3.3f, 7.9f));
  for (int x = -3; x <= 3; ++x) {
    for (int y = -3; y <= 3; ++y) {
      EXPECT_FLOAT_EQ(PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f);
    }
  }
}

TEST(PerlinNoiseTest, IsSmoothButNotFlat) {
  float minimum = 1.0f;
  float maximum = 0.0f;
  float previous = PerlinNoise(0.31f, 0.0f);
  for (int i = 1; i <= 2000; ++i) {
    const float v = PerlinNoise(0.31f, static_cast<float>(i) * 0.01f);
    EXPECT_LT(std::abs(v - previous), 0.05f) << "at step " << i;
    minimum = std::min(minimum, v);
    maximum = std::max(maximum, v);
    previous = v;
  }
  EXPECT_GT(maximum - minimum, 0.3f);
}

TEST(PerlinNoiseTest, NonFiniteInputGivesAValueInRange) {
  const float values[] = {PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.5f),
                          PerlinNoise(1.5f, std::numeric_limits<float>::infinity())};
  for (float v : values) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
}  // namespace engine
