#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Random;

std::vector<std::uint32_t> Draw(Random& r, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
  return out;
}

TEST(Random, SameSeedSameSequenceAndReseedingRestartsIt) {
  Random a(42);
  Random b(42);
  const auto first = Draw(a, 1000);
  EXPECT_EQ(first, Draw(b, 1000));
  a.Seed(42);
  EXPECT_EQ(Draw(a, 1000), first);
  Random c(43);
  EXPECT_NE(Draw(c, 1000), first);
}

TEST(Random, SeedZeroStillProducesAVariedSequence) {
  Random r(0);
  const auto values = Draw(r, 100);
  EXPECT_GT(std::set<std::uint32_t>(values.begin(), values.end()).size(), 95u);
}

// Integer rolls lie in [min, max): over many draws every value comes up and max never.
struct IntCase {
  int min;
  int max;
};

class RandomIntRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRange, ExcludesTheUpperEnd) {
  const auto [min, max] = GetParam();
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(max) - min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-3, 3},
                                           IntCase{5, 6}, IntCase{-10, -4}, IntCase{0, 100}));

TEST(Random, IntRangeOverTheWholeIntSpanStaysInside) {
  Random r(11);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    sawNegative = sawNegative || v < 0;
    sawPositive = sawPositive || v > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
  Random r(3);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(9, 2), 9);
}

// Float rolls lie in [min, max] with both ends allowed, in either order.
struct FloatCase {
  float a;
  float b;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEndsAndCoversTheSpan) {
  const auto [a, b] = GetParam();
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  Random r(5);
  float seenLo = hi;
  float seenHi = lo;
  double sum = 0.0;
  constexpr int kDraws = 50000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = r.Range(a, b);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    seenLo = std::min(seenLo, v);
    seenHi = std::max(seenHi, v);
    sum += v;
  }
  const float span = hi - lo;
  EXPECT_LT(seenLo - lo, span * 0.01f);
  EXPECT_LT(hi - seenHi, span * 0.01f);
  EXPECT_NEAR(sum / kDraws, (lo + hi) / 2.0, span * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRange,
                         ::testing::Values(FloatCase{0.0f, 1.0f}, FloatCase{0.1f, 0.7f},
                                           FloatCase{-5.0f, 5.0f}, FloatCase{20.0f, 25.0f},
                                           FloatCase{3.0f, -1.0f}, FloatCase{1e6f, 1e6f + 64.0f}));

TEST(Random, DegenerateFloatRangeGivesThatValue) {
  Random r(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueIsWithinZeroAndOne) {
  Random r(13);
  for (int i = 0; i < 100000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

}  // namespace
