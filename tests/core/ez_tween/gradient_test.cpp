/*
 * Checks that a gradient evaluates its colour and alpha keys separately, in blended and fixed
 * mode, including times outside the keys, NaN and missing keys.
 */
#include "core/ez_tween/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core::ez_tween {
namespace {

using engine::Color;

struct GradientCase {
  GradientMode mode;
  float t;
  Color expected;
};

// Red at 0 to blue at 0.5 to white at 1; alpha 1 at 0.5 to 0 at 1.
Gradient Sunset(GradientMode mode) {
  Gradient g({{engine::kColorRed, 0.0f}, {engine::kColorBlue, 0.5f}, {engine::kColorWhite, 1.0f}},
             {{1.0f, 0.5f}, {0.0f, 1.0f}});
  g.mode = mode;
  return g;
}

TEST(Gradient, EvaluatesColourAndAlphaKeysApart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Blend at 0.75 is halfway from blue to white and from alpha 1 to 0, giving (0.5, 0.5, 1, 0.5).
  // Fixed takes the next key at or after t, so 0.25 is blue and 0.6 is white with alpha 0. NaN
  // gives the start colour.
  const GradientCase cases[] = {
      {GradientMode::Blend, 0.0f, {1, 0, 0, 1}},
      {GradientMode::Blend, 0.25f, {0.5f, 0, 0.5f, 1}},
      {GradientMode::Blend, 0.75f, {0.5f, 0.5f, 1, 0.5f}},
      {GradientMode::Blend, 1.0f, {1, 1, 1, 0}},
      {GradientMode::Blend, 7.0f, {1, 1, 1, 0}},
      {GradientMode::Blend, -2.0f, {1, 0, 0, 1}},
      {GradientMode::Blend, nan, {1, 0, 0, 1}},
      {GradientMode::Fixed, 0.25f, {0, 0, 1, 1}},
      {GradientMode::Fixed, 0.5f, {0, 0, 1, 1}},
      {GradientMode::Fixed, 0.6f, {1, 1, 1, 0}},
  };
  for (const GradientCase& c : cases) {
    const Color got = Sunset(c.mode).Evaluate(c.t);
    EXPECT_TRUE(engine::Approximately(got, c.expected))
        << "t " << c.t << " got " << got.ToHex() << " want " << c.expected.ToHex();
  }
}

TEST(Gradient, WithoutKeysItIsOpaqueWhite) {
  EXPECT_EQ(Gradient().Evaluate(0.3f), engine::kColorWhite);
  // A single colour key applies at any time, and an empty alpha list means opaque.
  const Gradient grey({{engine::kColorGray, 0.4f}}, {});
  EXPECT_EQ(grey.Evaluate(0.9f), engine::kColorGray);
}

}  // namespace
}  // namespace core::ez_tween
