/*
 * Sends twelve walkers across a floor with two blocks and a conveyor, and checks that they go
 * around the blocks and stop where they should. Each walker's update steers its agent through
 * TargetWalker, and the world's frame then moves it. The blocks are checked on every frame,
 * arrival once at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "modules/navigation/conveyor_nm_agent_component.h"
#include "modules/navigation/nm_agent_conveyor.h"
#include "modules/navigation/service_nm_agent_conveyor_runner.h"
#include "modules/navigation/target_walker.h"
#include "tests/modules/navigation/navigation_fixture.h"

namespace modules::navigation {
namespace {

using testing::NavigationWorldFixture;

// A customer-like actor: every frame it walks towards its goal the way view models do.
class GoalWalker : public core::mvvm::KelBehaviour {
 public:
  engine::Vec3 goal{0.0f};
  core::mvvm::ObservableData<float> Speed{0.0f};
  // Keeps the peak, because Speed itself is back at zero once the walker has arrived.
  float maxSpeedSeen = 0.0f;

 protected:
  void OnUpdate() override {
    engine::NavAgent* agent = ResolveComponent<engine::NavAgent>(false);
    if (agent == nullptr) return;
    // The goal is passed as a callback and read during the step, so a changed goal counts from the
    // next update on.
    TargetWalker::Step(*agent, Tf(), Speed, [this] { return goal; });
    maxSpeedSeen = std::max(maxSpeedSeen, Speed.Value());
  }
};

class NavigationScenarioTest : public ::testing::Test, public NavigationWorldFixture {};

TEST_F(NavigationScenarioTest, CrowdCrossesAFloorAroundObstaclesAndArrivesWithinStoppingDistance) {
  Ground(24.0f);
  // The blocks cover z from -5.5 to -0.5 and from 3.5 to 6.5 around x = 0. Walkers can pass
  // between them or around either end.
  Obstacle(engine::Vec3(0, 1, -3), engine::Vec3(3, 2, 5));
  Obstacle(engine::Vec3(0, 1, 5), engine::Vec3(3, 2, 3));
  // A walkway some of them cross on the way.
  Object("runner", engine::Vec3(0)).AddComponent<ServiceNMAgentConveyorRunner>();
  engine::GameObject& belt = Object("belt", engine::Vec3(-5, 0, 0));
  // Covers x from -6 to -4 over z from -10 to 10, so the way from x = -10 to x = 10 leads over it;
  // the belt runs along z, across their path.
  belt.AddComponent<engine::BoxCollider>().size = engine::Vec3(2, 2, 20);
  belt.AddComponent<NMAgentConveyor>().direction = engine::Vec3(0, 0, 0.5f);

  struct Actor {
    GoalWalker* walker;
    engine::NavAgent* agent;
  };
  std::vector<Actor> actors;
  for (int i = 0; i < 12; ++i) {
    // Spreads the starts evenly from -8.8 to 8.8. Each goal has the opposite z, so the paths cross
    // in the middle, near the blocks.
    const float z = -8.8f + 1.6f * static_cast<float>(i);
    engine::GameObject& o = Object("customer", engine::Vec3(-10, 0, z));
    auto& agent = o.AddComponent<engine::NavAgent>();
    // Stopping distances of 0, 0.25 and 0.5 in turn, so arrival is tested with and without one.
    agent.stoppingDistance = 0.25f * static_cast<float>(i % 3);
    o.AddComponent<ConveyorNMAgentComponent>();
    auto& walker = o.AddComponent<GoalWalker>();
    walker.goal = engine::Vec3(10, 0, -z);
    actors.push_back({&walker, &agent});
  }
  // The same boxes as the two obstacles above; change them together, or the check looks in the
  // wrong place.
  const engine::Bounds blocks[] = {engine::Bounds(engine::Vec3(0, 1, -3), engine::Vec3(3, 2, 5)),
                                   engine::Bounds(engine::Vec3(0, 1, 5), engine::Vec3(3, 2, 3))};

  // 900 frames are 15 seconds, enough for the slowest detour.
  for (int frame = 0; frame < 900; ++frame) {
    Frames(1);
    for (const Actor& a : actors) {
      const engine::Vec3 p = a.agent->OwnerTf().Position();
      for (const auto& b : blocks) {
        // Height is fixed at 1, the middle of the blocks, so that x and z alone decide.
        ASSERT_FALSE(b.Contains(engine::Vec3(p.x, 1, p.z))) << "walked through an obstacle";
      }
    }
  }
  for (const Actor& a : actors) {
    const engine::Vec3 p = a.agent->OwnerTf().Position();
    const float flat = glm::length(engine::Vec2(p.x - a.walker->goal.x, p.z - a.walker->goal.z));
    EXPECT_LE(flat, a.agent->stoppingDistance + engine::NavigationWorld::kArrivalEpsilon + 0.01f)
        << "goal z " << a.walker->goal.z;
    // No path left means that the agent itself counts as arrived, rather than being stuck close
    // by.
    EXPECT_FALSE(a.agent->HasPath());
    EXPECT_FLOAT_EQ(a.walker->Speed.Value(), 0.0f);  // standing: the animator idles
    EXPECT_GT(a.walker->maxSpeedSeen, 0.8f);         // and they did walk
  }
}

}  // namespace
}  // namespace modules::navigation
