/*
 * Compares easing curves and keyframe curves with fixed expected numbers. Each easing row is
 * evaluated twice, as a plain function of t and through EZData, so the two ways cannot drift apart
 * unnoticed. A separate scan locates the overshoot of BackOut, and the keyframe cases cover
 * segments, keys, tangents and times outside the keys.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/ez_curve.h"
#include "core/ez_tween/ez_data.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/world/world.h"

namespace core::ez_tween {
namespace {

struct CurveCase {
  const char* name;
  float (*curve)(float);
  float (EZData::*property)() const;
  float t;
  float expected;
};

// Expected values worked out by hand from the formulas.
const CurveCase kCases[] = {
    {"QuadIn", &EZCurve::QuadIn, &EZData::QuadIn, 0.5f, 0.25f},
    {"QuadIn", &EZCurve::QuadIn, &EZData::QuadIn, 1.0f, 1.0f},
    {"QuadOut", &EZCurve::QuadOut, &EZData::QuadOut, 0.5f, 0.75f},
    {"QuadOut", &EZCurve::QuadOut, &EZData::QuadOut, 0.0f, 0.0f},
    {"QuadInOut", &EZCurve::QuadInOut, &EZData::QuadInOut, 0.5f, 0.5f},
    {"QuadInOut", &EZCurve::QuadInOut, &EZData::QuadInOut, 0.25f, 0.15625f},
    {"QuadOutIn", &EZCurve::QuadOutIn, &EZData::QuadOutIn, 0.5f, 0.25f},
    {"QuadOutIn", &EZCurve::QuadOutIn, &EZData::QuadOutIn, 1.0f, 1.0f},
    {"QuintIn", &EZCurve::QuintIn, &EZData::QuintIn, 0.5f, 0.03125f},
    {"QuintOut", &EZCurve::QuintOut, &EZData::QuintOut, 0.5f, 0.96875f},
    {"QuintOut", &EZCurve::QuintOut, &EZData::QuintOut, 1.0f, 1.0f},
    {"QuintInOut", &EZCurve::QuintInOut, &EZData::QuintInOut, 0.5f, 0.5f},
    {"QuintInOut", &EZCurve::QuintInOut, &EZData::QuintInOut, 0.25f, 0.19140625f},
    {"QuintOutIn", &EZCurve::QuintOutIn, &EZData::QuintOutIn, 0.75f, 0.2373046875f},
    {"BackIn", &EZCurve::BackIn, &EZData::BackIn, 0.0f, 0.0f},
    {"BackIn", &EZCurve::BackIn, &EZData::BackIn, 0.5f, -0.0876975f},
    {"BackIn", &EZCurve::BackIn, &EZData::BackIn, 1.0f, 1.0f},
    {"BackOut", &EZCurve::BackOut, &EZData::BackOut, 0.0f, 0.0f},
    {"BackOut", &EZCurve::BackOut, &EZData::BackOut, 0.5f, 1.0876975f},
    {"BackOut", &EZCurve::BackOut, &EZData::BackOut, 0.58f, 1.100004f},
    {"BackOut", &EZCurve::BackOut, &EZData::BackOut, 1.0f, 1.0f},
    {"BackInOut", &EZCurve::BackInOut, &EZData::BackInOut, 0.5f, 0.5f},
    {"BackInOut", &EZCurve::BackInOut, &EZData::BackInOut, 1.0f, 1.0f},
    {"BackOutIn", &EZCurve::BackOutIn, &EZData::BackOutIn, 0.5f, -0.0876975f},
    {"Bounce", &EZCurve::Bounce, &EZData::Bounce, 0.0f, 0.0f},
    {"Bounce", &EZCurve::Bounce, &EZData::Bounce, 0.2f, 0.16f},
    {"Bounce", &EZCurve::Bounce, &EZData::Bounce, 0.5f, 0.25f},
    {"Bounce", &EZCurve::Bounce, &EZData::Bounce, 1.0f, 0.0f},
};

TEST(EZCurveTest, EveryCurveAndItsDataPropertyMatchTheFormula) {
  engine::World world;
  EZRunner runner(world);
  // EZData refers to a queue, so one is spawned although no step is ever added to it.
  EZQueuePtr queue = runner.Spawn();
  for (const CurveCase& c : kCases) {
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    // The curve takes its input from the second value, the progress; the time stays zero and does
    // not affect the results.
    const EZData data{*queue, c.t, 0.0f};
    EXPECT_NEAR((data.*c.property)(), c.expected, 1e-5f) << "EZData." << c.name << " at " << c.t;
  }
}

TEST(EZCurveTest, BackOutPeaksAtAboutOnePointOneNearFiftyEightPercent) {
  float peak = 0.0f;
  float at = 0.0f;
  // This takes 1001 samples, 0.001 apart; dividing the index avoids the rounding error that
  // repeated addition would build up.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    if (EZCurve::BackOut(t) > peak) {
      peak = EZCurve::BackOut(t);
      at = t;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 0.001f);
  // The curve is flat around its peak, so the position gets a wider tolerance than the height.
  EXPECT_NEAR(at, 0.58f, 0.01f);
  // With these constants the BackIn row at 0.5 works out as 2.70158 * 0.125 - 1.70158 * 0.25 =
  // -0.0876975.
  EXPECT_FLOAT_EQ(EZCurve::B1, 1.70158f);
  EXPECT_FLOAT_EQ(EZCurve::B2, 2.70158f);
}

struct AnimationCase {
  const char* name;
  AnimationCurve curve;
  float t;
  float expected;
};

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndTheFlatEnds) {
  // Zero tangents at both keys give 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve ease({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
  // The infinite out tangent makes the segment hold its first value, so 0.9 still gives 2 and not
  // something near 5.
  const AnimationCurve step({Keyframe{0.0f, 2.0f, 0.0f, std::numeric_limits<float>::infinity()},
                             Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
  // At 1.5 the second segment gets 0.5 from its start value 1 and 0.125 from its start tangent 1;
  // its end value and end tangent are zero, so the result is 0.625.
  const AnimationCurve three({Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{1.0f, 1.0f, 1.0f, 1.0f},
                              Keyframe{2.0f, 0.0f, 0.0f, 0.0f}});
  // Outside the keys the nearest key's value holds: the line from 1 to 2 gives 1 at -1 and 2 at 3.
  // A curve with no keys gives 0.
  const AnimationCase cases[] = {
      {"empty", AnimationCurve(), 0.5f, 0.0f},
      {"constant", AnimationCurve::Constant(3.0f), 0.7f, 3.0f},
      {"linear mid", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 0.5f, 1.0f},
      {"linear before", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f), -1.0f, 1.0f},
      {"linear after", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f), 3.0f, 2.0f},
      {"flat tangents ease", ease, 0.25f, 0.15625f},
      {"flat tangents middle", ease, 0.5f, 0.5f},
      {"infinite tangent holds", step, 0.9f, 2.0f},
      {"second segment", three, 1.5f, 0.625f},
      {"on a key", three, 1.0f, 1.0f},
  };
  for (const AnimationCase& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
  }
}

}  // namespace
}  // namespace core::ez_tween
