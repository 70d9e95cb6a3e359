/*
 * Checks that a box-shaped walkway pushes a marked navigation agent while the agent is inside the
 * box. The fixture lays a floor and creates one runner object; each test then adds walkways and
 * agents, runs frames and compares positions. A walkway's direction acts as a velocity in units
 * per second at 60 frames a second, overlapping walkways add theirs up, and the edge of the mesh
 * still holds the agent.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "modules/navigation/conveyor_nm_agent_component.h"
#include "modules/navigation/nm_agent_conveyor.h"
#include "modules/navigation/service_nm_agent_conveyor_runner.h"
#include "tests/modules/navigation/navigation_fixture.h"

namespace modules::navigation {
namespace {

using testing::NavigationWorldFixture;

class WalkwayTest : public ::testing::Test, public NavigationWorldFixture {
 protected:
  WalkwayTest() {
    Ground();
    Object("runner", engine::Vec3(0)).AddComponent<ServiceNMAgentConveyorRunner>();
  }
  NMAgentConveyor& Walkway(const engine::Vec3& center, const engine::Vec3& size,
                           const engine::Vec3& direction) {
    engine::GameObject& o = Object("walkway", center);
    o.AddComponent<engine::BoxCollider>().size = size;
    auto& w = o.AddComponent<NMAgentConveyor>();
    w.direction = direction;
    return w;
  }
  engine::NavAgent& Carried(const engine::Vec3& at) {
    engine::NavAgent& a = Agent(at);
    a.Owner().AddComponent<ConveyorNMAgentComponent>();
    return a;
  }
};

TEST_F(WalkwayTest, CarriesAStandingAgentAlongXWhileItIsInsideTheBox) {
  Walkway(engine::Vec3(0, 0, 0), engine::Vec3(10, 2, 4), engine::Vec3(2, 0, 0));
  engine::NavAgent& carried = Carried(engine::Vec3(-3, 0, 1));
  engine::NavAgent& bystander = Agent(engine::Vec3(-3, 0, 6));  // no carried marker
  // One frame runs before the start is sampled, so whatever happens on the first frame stays out
  // of the measured travel.
  Frames(1);
  const engine::Vec3 start = carried.OwnerTf().Position();
  Frames(60);
  const engine::Vec3 after = carried.OwnerTf().Position();
  EXPECT_NEAR(after.x - start.x, 2.0f, 0.05f);
  EXPECT_NEAR(after.z, start.z, 1e-3f);
  EXPECT_TRUE(carried.IsOnNavMesh());
  EXPECT_NEAR(bystander.OwnerTf().Position().x, -3.0f, 1e-3f);

  Frames(180);  // long past the box's far side at x = 5
  const float x = carried.OwnerTf().Position().x;
  EXPECT_GE(x, 5.0f);
  // The push ends once the agent is outside, so it may pass x = 5 by no more than one frame's
  // step: 2 / 60, about 0.033.
  EXPECT_LE(x, 5.0f + 2.0f / 60.0f + 1e-3f);
}

TEST_F(WalkwayTest, OverlappingWalkwaysAddUpAndDisabledOnesStop) {
  Walkway(engine::Vec3(0, 0, 0), engine::Vec3(12, 2, 4), engine::Vec3(1, 0, 0));
  NMAgentConveyor& second =
      Walkway(engine::Vec3(0, 0, 0), engine::Vec3(12, 2, 4), engine::Vec3(0, 0, 0.5f));
  engine::NavAgent& carried = Carried(engine::Vec3(-4, 0, -1));
  Frames(1);
  const engine::Vec3 start = carried.OwnerTf().Position();
  Frames(60);
  engine::Vec3 after = carried.OwnerTf().Position();
  EXPECT_NEAR(after.x - start.x, 1.0f, 0.05f);
  EXPECT_NEAR(after.z - start.z, 0.5f, 0.05f);

  // With the z push gone only the first walkway's 1 unit per second along x may remain, so z has
  // to stand still.
  second.SetEnabled(false);
  Frames(60);
  const engine::Vec3 later = carried.OwnerTf().Position();
  EXPECT_NEAR(later.x - after.x, 1.0f, 0.05f);
  EXPECT_NEAR(later.z, after.z, 1e-3f);
}

TEST_F(WalkwayTest, PushStaysOnTheMeshAtItsEdge) {
  // The box reaches past the floor: the agent is held at the mesh's edge.
  Walkway(engine::Vec3(8, 0, 0), engine::Vec3(8, 2, 4), engine::Vec3(3, 0, 0));
  engine::NavAgent& carried = Carried(engine::Vec3(6, 0, 0));
  // The box spans x = 4 to 12. Two seconds at 3 units per second would take the agent from 6 to
  // 12, but it has to stop near 9.5.
  Frames(120);
  EXPECT_TRUE(carried.IsOnNavMesh());
  EXPECT_LE(carried.OwnerTf().Position().x, 9.5f + 0.01f);
  EXPECT_GT(carried.OwnerTf().Position().x, 9.0f);
}

}  // namespace
}  // namespace modules::navigation
