/*
 * Checks the short money format for int and float input through two tables of number and expected
 * text. Large values get a k, M, G or T suffix, and the one decimal is dropped when it is zero.
 */
#include "core/utils/si_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::utils::SiNumber;

struct IntCase {
  int number;
  const char* text;
};

class SiNumberIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(SiNumberIntTest, FormatsMoney) {
  EXPECT_EQ(SiNumber::ToSiNumber(GetParam().number), GetParam().text);
}

// Suffixes start at 10000, so 9999 stays whole. The suffix is picked before rounding: 999950
// becomes 999.95 and then 1000k, not 1M. Large negative ints keep all their digits.
INSTANTIATE_TEST_SUITE_P(
    SiNumber, SiNumberIntTest,
    ::testing::Values(IntCase{0, "0"}, IntCase{950, "950"}, IntCase{1000, "1000"},
                      IntCase{9999, "9999"}, IntCase{10000, "10k"}, IntCase{12345, "12.3k"},
                      IntCase{12250, "12.3k"},  // halves round away from zero
                      IntCase{999949, "999.9k"}, IntCase{999950, "1000k"}, IntCase{1000000, "1M"},
                      IntCase{1250000, "1.3M"}, IntCase{990000000, "990M"},
                      IntCase{1000000000, "1G"},
                      IntCase{999999999, "1G"},  // the int becomes a float first
                      IntCase{2147483647, "2.1G"}, IntCase{-20000, "-20000"},
                      IntCase{-2500000, "-2500000"}));

struct FloatCase {
  float number;
  const char* text;
};

class SiNumberFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SiNumberFloatTest, FormatsMoney) {
  EXPECT_EQ(SiNumber::ToSiNumber(GetParam().number), GetParam().text);
}

// T is the largest suffix, so 4.2e15 gives 4200T. A value that rounds to zero loses its minus
// sign: -0.04 prints as 0.
INSTANTIATE_TEST_SUITE_P(SiNumber, SiNumberFloatTest,
                         ::testing::Values(FloatCase{2500000000.0f, "2.5G"}, FloatCase{1e12f, "1T"},
                                           FloatCase{1.5e12f, "1.5T"}, FloatCase{4.2e15f, "4200T"},
                                           FloatCase{12.34f, "12.3"}, FloatCase{0.96f, "1"},
                                           FloatCase{-0.04f, "0"}, FloatCase{-12.34f, "-12.3"}));

}  // namespace
