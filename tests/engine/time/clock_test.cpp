/*
 * Checks the two kinds of time a world offers: frame time, which advances by the delta passed to
 * Frame, and the wall clock, which is read separately. Frame time keeps a real and a scaled total,
 * and the scale affects just the second. The wall clock can be replaced through the world's
 * options, which makes it independent of both frames and the machine.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/time/time.h"
#include "engine/world/world.h"

namespace {

using engine::ManualWallClock;
using engine::World;

struct ScaleCase {
  float timeScale;
};

class FrameClocks : public ::testing::TestWithParam<ScaleCase> {};

// Real time follows the driver's delta; scaled time and delta follow it times the scale.
TEST_P(FrameClocks, FollowTheTimeScale) {
  const float scale = GetParam().timeScale;
  World world;
  world.SetTimeScale(scale);
  // A quarter second is exact in binary, so 20 frames add up to exactly 5 seconds without rounding
  // error.
  constexpr float kDt = 0.25f;
  for (int i = 0; i < 20; ++i) world.Frame(kDt);
  const engine::FrameTime& t = world.Time();
  EXPECT_EQ(t.frameCount, 20);
  EXPECT_FLOAT_EQ(t.timeScale, scale);
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartup, 5.0);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, kDt);
  EXPECT_FLOAT_EQ(t.deltaTime, kDt * scale);
  EXPECT_NEAR(t.time, 5.0 * scale, 1e-9);
}

// The prefix makes the suite name Scales/FrameClocks, which keeps it apart from the plain
// FrameClocks tests below.
INSTANTIATE_TEST_SUITE_P(Scales, FrameClocks,
                         ::testing::Values(ScaleCase{1.0f}, ScaleCase{0.0f}, ScaleCase{15.0f},
                                           ScaleCase{0.5f}));

TEST(FrameClocks, ScaleChangesApplyFromTheNextFrame) {
  World world;
  world.Frame(1.0f);
  world.SetTimeScale(15.0f);
  world.Frame(1.0f);
  world.SetTimeScale(0.0f);
  world.Frame(1.0f);
  // The frames add 1, 15 and 0 seconds. Time already counted is not rescaled when the scale
  // changes.
  EXPECT_DOUBLE_EQ(world.Time().time, 16.0);
  EXPECT_DOUBLE_EQ(world.Time().realtimeSinceStartup, 3.0);
  EXPECT_FLOAT_EQ(world.Time().deltaTime, 0.0f);
}

TEST(FrameClocks, NegativeInputsAreClampedToZero) {
  World world;
  world.SetTimeScale(-2.0f);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.0f);
  world.SetTimeScale(1.0f);
  // A negative delta still counts as a frame but moves neither total backwards.
  world.Frame(-1.0f);
  EXPECT_EQ(world.Time().frameCount, 1);
  EXPECT_DOUBLE_EQ(world.Time().realtimeSinceStartup, 0.0);
  EXPECT_DOUBLE_EQ(world.Time().time, 0.0);
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
  using std::chrono::system_clock;
  const system_clock::time_point start = system_clock::from_time_t(1'700'000'000);
  ManualWallClock clock(start);
  // The world refers to this very clock object, so the clock is declared first and outlives it.
  World world(engine::WorldOptions{.wallClock = &clock});
  EXPECT_EQ(&world.GetWallClock(), &clock);
  world.Frame(10.0f);
  EXPECT_EQ(world.GetWallClock().Now(), start);

  clock.Advance(std::chrono::duration<double>(1.5));
  EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(1500));
  // Unlike frame time, the manual clock may be set back.
  clock.Set(start - std::chrono::hours(24));
  EXPECT_EQ(start - clock.Now(), std::chrono::hours(24));
}

TEST(WallClock, DefaultIsTheSystemClock) {
  World world;
  const auto before = std::chrono::system_clock::now();
  // Reading the system clock before and after brackets the world's answer, so no tolerance is
  // needed.
  const auto seen = world.GetWallClock().Now();
  const auto after = std::chrono::system_clock::now();
  EXPECT_LE(before, seen);
  EXPECT_LE(seen, after);
}

}  // namespace
