/*
 * Samples PerlinSequence objects at chosen times and checks that their rows differ, that zero
 * speed freezes the value and that the curve moves without jumps.
 */
#include "core/utils/perlin_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/world.h"

namespace {

using core::utils::PerlinSequence;

TEST(PerlinSequence, EachSequenceReadsItsOwnRow) {
  const engine::World world;
  const PerlinSequence a(1.0f);
  const PerlinSequence b(1.0f);
  EXPECT_NE(a.Sequence(), b.Sequence());
}

TEST(PerlinSequence, StandsStillWithoutSpeed) {
  const engine::World world;
  const PerlinSequence still(0.0f);
  EXPECT_EQ(still.Get(0.0), still.Get(123.4));
}

TEST(PerlinSequence, IsSmoothOverRealTime) {
  const engine::World world;
  const PerlinSequence sequence(0.7f);
  float lowest = sequence.Get(0.0);
  float highest = lowest;
  for (int frame = 1; frame < 60 * 60; ++frame) {
    const double t = frame / 60.0;
    const float now = sequence.Get(t);
    // Compares samples one frame (1/60 s) apart; the loop runs through 3600 frame times, one
    // minute.
    ASSERT_LT(std::abs(now - sequence.Get(t - 1.0 / 60.0)), 0.1f) << "at " << t;
    lowest = std::min(lowest, now);
    highest = std::max(highest, now);
  }
  EXPECT_GT(highest - lowest, 0.05f);  // it does move over a minute
  engine::FrameTime time;
  time.realtimeSinceStartup = 12.5;
  // The FrameTime overload must read the real-time clock, so both calls sample at 12.5.
  EXPECT_EQ(sequence.Get(time), sequence.Get(12.5));
}

}  // namespace
