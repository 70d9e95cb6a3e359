#include "engine/math/math_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct ScalarCase {
  const char* name;
  float actual;
  float expected;
};

class MathUtilTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(MathUtilTest, Value) {
  EXPECT_NEAR(GetParam().actual, GetParam().expected, 1e-5f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathUtilTest,
    ::testing::Values(ScalarCase{"MoveTowards short of target", MoveTowards(5.0f, 0.0f, 0.1f),
                                 4.9f},
                      ScalarCase{"MoveTowards never passes", MoveTowards(0.05f, 0.0f, 0.1f), 0.0f},
                      ScalarCase{"MoveTowards upward", MoveTowards(-1.0f, 1.0f, 0.5f), -0.5f},
                      ScalarCase{"InverseLerp middle", InverseLerp(2.0f, 6.0f, 3.0f), 0.25f},
                      ScalarCase{"InverseLerp clamps", InverseLerp(2.0f, 6.0f, 9.0f), 1.0f},
                      ScalarCase{"InverseLerp equal ends", InverseLerp(2.0f, 2.0f, 9.0f), 0.0f},
                      ScalarCase{"Lerp clamps", Lerp(1.0f, 3.0f, 2.0f), 3.0f},
                      ScalarCase{"Repeat", Repeat(7.5f, 3.0f), 1.5f},
                      ScalarCase{"Repeat negative", Repeat(-0.5f, 3.0f), 2.5f},
                      ScalarCase{"PingPong rising", PingPong(1.0f, 3.0f), 1.0f},
                      ScalarCase{"PingPong falling", PingPong(4.0f, 3.0f), 2.0f},
                      ScalarCase{"DeltaAngle across zero", DeltaAngle(350.0f, 10.0f), 20.0f},
                      ScalarCase{"DeltaAngle backward", DeltaAngle(10.0f, 350.0f), -20.0f},
                      ScalarCase{"DeltaAngle many turns", DeltaAngle(0.0f, 725.0f), 5.0f},
                      ScalarCase{"Clamp01", Clamp01(-2.0f), 0.0f}));

TEST(MathUtilSmoothDampTest, ReachesTheTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 240; ++i) {
    value = SmoothDamp(value, 10.0f, velocity, 0.5f, 1.0f / 60.0f);
    EXPECT_LE(value, 10.0f);
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(MathUtilSmoothDampTest, MaxSpeedLimitsTheStep) {
  float velocity = 0.0f;
  const float value = SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 0.1f, 1.0f);
  EXPECT_LE(value, 0.1f + 1e-4f);
}

TEST(MathUtilTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(1.0e6f, 1.0e6f + 0.5f));
}

TEST(MathUtilTest, VectorMoveTowardsStopsAtTarget) {
  EXPECT_EQ(MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2.0f, 0));
  EXPECT_EQ(MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 9.0f), Vec3(3, 4, 0));
}

TEST(MathUtilTest, SlerpTakesTheShortArcAndClamps) {
  const Quat a = QuatFromEuler(Vec3(0, 10, 0));
  const Quat b = QuatFromEuler(Vec3(0, 350, 0));
  EXPECT_NEAR(QuatToEuler(Slerp(a, b, 0.5f)).y, 0.0f, 1e-3f);
  EXPECT_NEAR(QuatToEuler(Nlerp(a, -b, 0.5f)).y, 0.0f, 1e-3f);         // sign of the target ignored
  EXPECT_NEAR(std::abs(glm::dot(Slerp(a, b, 4.0f), b)), 1.0f, 1e-5f);  // q and -q are one turn
}

}  // namespace
}  // namespace engine
