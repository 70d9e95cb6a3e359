/*
 * Pins down what Compare answers for each mode, with the value as the second argument and the
 * condition as the third. Min holds from the condition upwards and Max up to the condition, both
 * including equality, while Exact allows no tolerance. The table is written in floats, and rows of
 * whole numbers are run again as ints.
 */
#include "core/mvvm/comparsion_mode.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using core::mvvm::Compare;
using core::mvvm::ComparsionMode;

struct CompareCase {
  ComparsionMode mode;
  float value;
  float condition;
  bool holds;
};

class ComparsionModeTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ComparsionModeTest, TestsValueAgainstCondition) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Compare(c.mode, c.value, c.condition), c.holds);
  // Whole numbers compare the same way as ints.
  if (c.value == static_cast<float>(static_cast<int>(c.value)) &&
      c.condition == static_cast<float>(static_cast<int>(c.condition))) {
    // Reached only if both numbers survive the trip through int. The row with 1 + epsilon does
    // not: it would be cut to 1 and wrongly count as equal.
    EXPECT_EQ(Compare(c.mode, static_cast<int>(c.value), static_cast<int>(c.condition)), c.holds);
  }
}

INSTANTIATE_TEST_SUITE_P(ComparsionMode, ComparsionModeTest,
                         ::testing::Values(CompareCase{ComparsionMode::Exact, 3.0f, 3.0f, true},
                                           CompareCase{ComparsionMode::Exact, 3.0f, 4.0f, false},
                                           CompareCase{ComparsionMode::Exact, 1.0f,
                                                       1.0f + std::numeric_limits<float>::epsilon(),
                                                       false},
                                           CompareCase{ComparsionMode::Min, 4.0f, 3.0f, true},
                                           CompareCase{ComparsionMode::Min, 3.0f, 3.0f, true},
                                           CompareCase{ComparsionMode::Min, 2.0f, 3.0f, false},
                                           CompareCase{ComparsionMode::Max, 2.0f, 3.0f, true},
                                           CompareCase{ComparsionMode::Max, 3.0f, 3.0f, true},
                                           CompareCase{ComparsionMode::Max, 4.0f, 3.0f, false}));

// The casts make values that name no mode; Compare must throw for them instead of answering false.
TEST(ComparsionMode, UnknownModeRaisesOutOfRange) {
  EXPECT_THROW(Compare(static_cast<ComparsionMode>(3), 1, 1), std::out_of_range);
  EXPECT_THROW(Compare(static_cast<ComparsionMode>(-1), 1.0f, 1.0f), std::out_of_range);
}

}  // namespace
