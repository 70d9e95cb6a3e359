/*
 * Checks how TargetWalker steers an agent: it asks for the target, sets the destination, publishes
 * the speed as a share of the agent's own maximum, and turns the actor towards its velocity.
 * WalkFrame does one such step and then the world's frame, so a step works with the velocity left
 * by the frame before. Follow and Face are also tested on their own.
 */
#include "modules/navigation/target_walker.h"

#include <gtest/gtest.h>

#include "tests/modules/navigation/navigation_fixture.h"

namespace modules::navigation {
namespace {

using testing::NavigationWorldFixture;

class TargetWalkerTest : public ::testing::Test, public NavigationWorldFixture {
 protected:
  // Runs one frame of target walking and then the world's frame.
  bool WalkFrame(engine::NavAgent& agent, const engine::Vec3& target) {
    // The callback counts its calls, so a test can tell whether the target was asked for at all,
    // and how often.
    const bool ran = TargetWalker::Step(agent, agent.OwnerTf(), speed, [&] {
      ++targetCalls;
      return target;
    });
    world->Frame(kFrame);
    return ran;
  }

  // Starts at neither 0 nor 1, so a step that leaves the speed alone can be told from one that
  // writes zero.
  core::mvvm::ObservableData<float> speed{0.7f};
  int targetCalls = 0;
};

TEST_F(TargetWalkerTest, SlowWalkerReportsSpeedAndKeepsItsFacing) {
  Ground();
  engine::NavAgent& agent = Agent(engine::Vec3(-6, 0, 0));
  agent.speed = 0.4f;  // below the facing threshold even at full speed
  Frames(1);           // the new floor's mesh is built and the agent joins
  // 120 frames at 0.4 units per second cover at most 0.8 units, hence the modest distance expected
  // below.
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(WalkFrame(agent, engine::Vec3(6, 0, 0)));
  const float v = glm::length(agent.Velocity());
  EXPECT_NEAR(v, 0.4f, 0.02f);
  // The value was published before the last frame moved the agent, so it may lag slightly behind
  // the velocity read here.
  EXPECT_NEAR(speed.Value(), glm::length(agent.Velocity()) / 0.4f, 0.05f);
  EXPECT_GT(speed.Value(), 0.9f);
  const engine::Vec3 forward = agent.OwnerTf().Forward();
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);  // still the initial facing
  EXPECT_GT(agent.OwnerTf().Position().x, -6.0f + 0.3f);
}

TEST_F(TargetWalkerTest, FastWalkerTurnsTowardsItsVelocity) {
  Ground();
  engine::NavAgent& agent = Agent(engine::Vec3(-6, 0, 0));
  Frames(1);
  // 0.9 to the power of 90 is below 0.0001, so next to nothing of the old facing can remain.
  for (int i = 0; i < 90; ++i) WalkFrame(agent, engine::Vec3(6, 0, 0));
  const engine::Vec3 forward = agent.OwnerTf().Forward();
  EXPECT_GT(forward.x, 0.99f);  // 0.9^n of the old facing is left
  EXPECT_NEAR(speed.Value(), glm::length(agent.Velocity()) / agent.speed, 1e-4f);
  EXPECT_NEAR(agent.Destination().x, 6.0f, 0.01f);
  EXPECT_EQ(targetCalls, 90);
}

struct FaceCase {
  engine::Vec3 forward;
  engine::Vec3 velocity;
};

// The velocity is flattened but not normalized, so a faster actor turns more: facing z, a velocity
// of 1 along x gives (0.1, 0, 0.9), one of 3 gives (0.3, 0, 0.9), each then normalized.
TEST(TargetWalkerFaceTest, TurnsTenPercentOfTheWayTowardsTheFlatVelocity) {
  const FaceCase cases[] = {
      {engine::Vec3(0, 0, 1), engine::Vec3(1, 0, 0)},
      {engine::Vec3(0, 0, 1), engine::Vec3(3, 2, 0)},  // height of the velocity ignored
      {engine::Vec3(1, 0, 0), engine::Vec3(-2, 0, -2)},
  };
  for (const auto& c : cases) {
    engine::World world;
    engine::Transform& tf = world.CreateObject("actor").Tf();
    tf.SetRotation(engine::QuatLookRotation(c.forward));
    TargetWalker::Face(tf, c.velocity);
    const engine::Vec3 flat(c.velocity.x, 0, c.velocity.z);
    const engine::Vec3 expected = glm::normalize(c.forward + (flat - c.forward) * 0.1f);
    EXPECT_LT(glm::distance(tf.Forward(), expected), 1e-4f);
  }
}

TEST_F(TargetWalkerTest, OffTheMeshNothingRuns) {
  engine::NavAgent& agent = Agent(engine::Vec3(0));  // no floor anywhere
  // The step gives up before it asks for a target or touches the speed, which keeps its initial
  // 0.7.
  EXPECT_FALSE(WalkFrame(agent, engine::Vec3(5, 0, 0)));
  EXPECT_EQ(targetCalls, 0);
  EXPECT_FLOAT_EQ(speed.Value(), 0.7f);
}

TEST_F(TargetWalkerTest, DisabledAgentRunsTheStateButGetsNoDestination) {
  Ground();
  engine::NavAgent& agent = Agent(engine::Vec3(0));
  agent.SetEnabled(false);  // seated
  // A disabled agent still counts as run: the target is asked for and the speed written as 0, but
  // no destination is set. Once enabled, the next step gives it a path.
  EXPECT_TRUE(WalkFrame(agent, engine::Vec3(5, 0, 0)));
  EXPECT_EQ(targetCalls, 1);
  EXPECT_FLOAT_EQ(speed.Value(), 0.0f);
  EXPECT_FALSE(agent.HasPath());
  agent.SetEnabled(true);
  EXPECT_TRUE(WalkFrame(agent, engine::Vec3(5, 0, 0)));
  EXPECT_TRUE(agent.HasPath());
}

TEST_F(TargetWalkerTest, FollowSkipsSpeedAndFacing) {
  Ground();
  engine::NavAgent& agent = Agent(engine::Vec3(-6, 0, 0));
  Frames(1);
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(TargetWalker::Follow(agent, [] { return engine::Vec3(6, 0, 0); }));
    Frames(1);
  }
  // Fast enough to have turned the actor under Step, so the unchanged facing shows that Follow
  // leaves it alone.
  EXPECT_GT(glm::length(agent.Velocity()), 1.0f);
  EXPECT_NEAR(agent.OwnerTf().Forward().z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace modules::navigation
