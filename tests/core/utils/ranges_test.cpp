/*
 * Rolls and queries three range types. The integer and float ranges sort their ends on
 * construction and draw from a given generator, and FloatRange can also use the global one, while
 * ComparisonRange only answers whether a value lies inside the span or, when inverted, outside it.
 * Random checks use fixed seeds, so their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/utils/comparison_range.h"
#include "core/utils/float_range.h"
#include "core/utils/int_range.h"
#include "engine/math/random.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"

namespace {

using core::utils::ComparisonRange;
using core::utils::FloatRange;
using core::utils::IntRange;

TEST(IntRange, OrdersEndsAndNeverRollsTheUpperEnd) {
  const IntRange range(5, 2);
  EXPECT_EQ(range.min, 2);
  EXPECT_EQ(range.max, 5);
  std::set<int> seen;
  // 300 seeds with 10 rolls each give 3000 draws, enough to reach each of the three possible
  // values.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random random(seed);
    for (int i = 0; i < 10; ++i) {
      const int roll = range.Roll(random);
      ASSERT_GE(roll, 2);
      ASSERT_LT(roll, 5);
      seen.insert(roll);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(IntRange, EmptySpanRollsItsMinimum) {
  engine::Random random(7);
  // With the upper end excluded, 3 to 3 holds no value at all; the roll falls back to the minimum.
  EXPECT_EQ(IntRange(3, 3).Roll(random), 3);
}

TEST(FloatRange, OrdersEndsAndRollsWithinBothEnds) {
  const FloatRange range(3.0f, 1.0f);
  EXPECT_EQ(range.min, 1.0f);
  EXPECT_EQ(range.max, 3.0f);
  // Each starts at the opposite end, so only real rolls can move it to where the last two checks
  // want it.
  float lowest = 3.0f;
  float highest = 1.0f;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random random(seed);
    for (int i = 0; i < 10; ++i) {
      const float roll = range.Roll(random);
      ASSERT_GE(roll, 1.0f);
      ASSERT_LE(roll, 3.0f);
      lowest = std::min(lowest, roll);
      highest = std::max(highest, roll);
    }
  }
  // Spread over the whole span, not stuck at one end.
  EXPECT_LT(lowest, 1.1f);
  EXPECT_GT(highest, 2.9f);
}

TEST(FloatRange, RollUsesTheGlobalGenerator) {
  const engine::World world;
  const FloatRange range(0.0f, 10.0f);
  engine::GlobalRandom().Seed(42);
  const float first = range.Roll();
  // Seeding again replays the same first draw, which shows that Roll() takes its number from this
  // generator.
  engine::GlobalRandom().Seed(42);
  EXPECT_EQ(range.Roll(), first);
}

struct ContainsCase {
  bool invert;
  int value;
  bool contained;
};

class ComparisonRangeTest : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(ComparisonRangeTest, ContainsClosedSpanOrItsComplement) {
  const ComparisonRange<int> range{2, 4, GetParam().invert};
  EXPECT_EQ(range.Contains(GetParam().value), GetParam().contained);
}

// Both ends belong to the plain span 2 to 4, so the inverted form rejects 2 and 4 and accepts 1
// and 5.
INSTANTIATE_TEST_SUITE_P(
    ComparisonRange, ComparisonRangeTest,
    ::testing::Values(ContainsCase{false, 1, false}, ContainsCase{false, 2, true},
                      ContainsCase{false, 3, true}, ContainsCase{false, 4, true},
                      ContainsCase{false, 5, false}, ContainsCase{true, 1, true},
                      ContainsCase{true, 2, false}, ContainsCase{true, 4, false},
                      ContainsCase{true, 5, true}));

TEST(ComparisonRange, WorksWithFloats) {
  const ComparisonRange<float> range{0.5f, 1.5f, false};
  EXPECT_TRUE(range.Contains(1.5f));
  EXPECT_FALSE(range.Contains(1.5001f));
}

}  // namespace
