#include "engine/math/spline_container.h"

#include <gtest/gtest.h>

#include "engine/world/world.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class SplineContainerTest : public ::testing::Test {
 protected:
  World world;
  GameObject& object = world.CreateObject("path");
  SplineContainer& path = object.AddComponent<SplineContainer>();
};

TEST_F(SplineContainerTest, EvaluatesInWorldSpaceAndFollowsItsObject) {
  path.knots = {Vec3(0, 0, 0), Vec3(0, 0, 2)};
  path.kind = SplineKind::kLinear;
  object.Tf().SetPosition(Vec3(5, 0, 0));
  object.Tf().SetLocalEulerAngles(Vec3(0, 90, 0));
  object.Tf().SetLocalScale(Vec3(3, 3, 3));
  EXPECT_NEAR(path.Length(), 6.0f, 1e-4f);
  ExpectNear(path.EvaluatePosition(0.0f), Vec3(5, 0, 0));
  ExpectNear(path.EvaluatePosition(1.0f), Vec3(11, 0, 0));  // local +z turned to world +x
  ExpectNear(path.EvaluateTangent(0.5f), Vec3(1, 0, 0));
  EXPECT_NEAR(path.NearestFraction(Vec3(8, 4, 0)), 0.5f, 1e-4f);

  object.Tf().SetPosition(Vec3(0, 1, 0));
  ExpectNear(path.EvaluatePosition(0.0f), Vec3(0, 1, 0));
  path.knots.push_back(Vec3(0, 0, 4));
  EXPECT_NEAR(path.Length(), 12.0f, 1e-4f);
  path.closed = true;
  EXPECT_NEAR(path.Length(), 24.0f, 1e-4f);
}

TEST_F(SplineContainerTest, PointsAtADistanceGoOnStraightPastTheEnd) {
  path.knots = {Vec3(0, 0, 0), Vec3(0, 0, 2), Vec3(3, 0, 2)};
  path.kind = SplineKind::kLinear;
  object.Tf().SetPosition(Vec3(1, 0, 0));
  ExpectNear(path.PointAtDistance(-1.0f), Vec3(1, 0, 0));
  ExpectNear(path.PointAtDistance(1.0f), Vec3(1, 0, 1));
  ExpectNear(path.PointAtDistance(3.0f), Vec3(2, 0, 2));
  ExpectNear(path.PointAtDistance(5.0f), Vec3(4, 0, 2));
  ExpectNear(path.PointAtDistance(7.0f), Vec3(6, 0, 2));  // on along the last leg
}

TEST_F(SplineContainerTest, AnswersAskedAgainFollowAPathThatMovedTurnedOrChanged) {
  path.knots = {Vec3(0, 0, 0), Vec3(0, 0, 4)};
  path.kind = SplineKind::kLinear;
  // More places asked for than are remembered, twice over: the older ones are worked
  // out again and still right.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 12; ++i) {
      ExpectNear(path.PointAtDistance(0.5f * static_cast<float>(i)),
                 Vec3(0, 0, 0.5f * static_cast<float>(i)));
    }
  }
  ExpectNear(path.EvaluateTangent(0.25f), Vec3(0, 0, 1));
  object.Tf().SetPosition(Vec3(3, 0, 0));
  ExpectNear(path.PointAtDistance(1.0f), Vec3(3, 0, 1));
  object.Tf().SetLocalEulerAngles(Vec3(0, 90, 0));
  ExpectNear(path.PointAtDistance(1.0f), Vec3(4, 0, 0));
  ExpectNear(path.EvaluateTangent(0.25f), Vec3(1, 0, 0));
  path.knots = {Vec3(0, 0, 0), Vec3(0, 2, 0)};
  ExpectNear(path.PointAtDistance(1.0f), Vec3(3, 1, 0));
  ExpectNear(path.EvaluateTangent(0.25f), Vec3(0, 1, 0));
}

TEST_F(SplineContainerTest, EmptyContainerStandsAtItsObject) {
  object.Tf().SetPosition(Vec3(2, 0, 7));
  EXPECT_EQ(path.Length(), 0.0f);
  ExpectNear(path.EvaluatePosition(0.5f), Vec3(2, 0, 7));
  ExpectNear(path.EvaluateTangent(0.5f), Vec3(0.0f));
  ExpectNear(path.PointAtDistance(3.0f), Vec3(2, 0, 7));
}

}  // namespace
}  // namespace engine
