#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/navigation/nav_test_scene.h"

namespace engine {
namespace {

using nav_testing::Flat;
using nav_testing::NavScene;

class NavAgentTest : public ::testing::Test, public NavScene {};

TEST_F(NavAgentTest, WarpSnapsToTheNearestMeshPoint) {
  Ground();
  NavAgent& a = Agent(Vec3(0, 0, 0));
  ASSERT_TRUE(a.Warp(Vec3(3, 1.5f, 10.8f)));  // above the floor and past its edge
  const Vec3 p = a.OwnerTf().Position();
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
  EXPECT_NEAR(p.x, 3.0f, 0.01f);
  EXPECT_LE(p.z, 9.5f + 0.01f);
  EXPECT_FALSE(a.Warp(Vec3(50, 0, 50)));  // nowhere near the mesh
}

struct ArrivalCase {
  float stoppingDistance;
};

class NavAgentArrivalTest : public ::testing::TestWithParam<ArrivalCase>, public NavScene {};

TEST_P(NavAgentArrivalTest, WalksAroundTheObstacleAndStopsWithinStoppingDistance) {
  Ground();
  Obstacle(Vec3(0, 1, 0), Vec3(4, 2, 4));
  const float stop = GetParam().stoppingDistance;
  NavAgent& a = Agent(Vec3(-6, 0, 0), stop);
  const Vec3 goal(6, 0, 0);
  ASSERT_TRUE(a.SetDestination(goal));
  EXPECT_TRUE(a.HasPath());
  Frames(2);
  const auto pathLength = Nav().PathDistance(a.OwnerTf().Position(), goal);
  ASSERT_TRUE(pathLength.has_value());
  EXPECT_NEAR(a.RemainingDistance(), *pathLength, 0.3f);
  EXPECT_GT(a.RemainingDistance(), 11.0f);

  const Bounds pillar(Vec3(0, 1, 0), Vec3(4, 2, 4));
  int frames = 0;
  while (a.HasPath() && frames < 600) {
    Frames(1);
    ++frames;
    const Vec3 p = a.OwnerTf().Position();
    ASSERT_FALSE(pillar.Contains(Vec3(p.x, 1, p.z))) << "walked into the obstacle";
  }
  ASSERT_FALSE(a.HasPath()) << "never arrived";
  const Vec3 arrived = a.OwnerTf().Position();
  EXPECT_LE(Flat(arrived, goal), stop + NavigationWorld::kArrivalEpsilon + 1e-3f);
  EXPECT_LE(a.RemainingDistance(), stop + NavigationWorld::kArrivalEpsilon + 1e-3f);
  EXPECT_EQ(a.Velocity(), Vec3(0.0f));
  // Standing still after arriving: no creeping on, no jitter.
  a.SetDestination(goal);
  Frames(60);
  EXPECT_LT(glm::distance(a.OwnerTf().Position(), arrived), 1e-4f);
  EXPECT_EQ(a.Velocity(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavAgentArrivalTest,
                         ::testing::Values(ArrivalCase{0.0f}, ArrivalCase{0.5f},
                                           ArrivalCase{2.0f}));

// A destination the agent cannot stand on: beside an obstacle inside the clearance the mesh
// keeps from it, or past the floor's eroded edge. It stops on the nearest mesh point, and
// that is where it has arrived.
struct OffMeshCase {
  const char* name;
  Vec3 from;
  Vec3 goal;
  float stoppingDistance;
};

TEST_F(NavAgentTest, ADestinationOffTheMeshIsReachedWhereTheAgentCanStandForIt) {
  const OffMeshCase cases[] = {
      {"by the obstacle's side", Vec3(6, 0, 0), Vec3(2.2f, 0, 0), 0.0f},
      {"by the obstacle with a stopping distance", Vec3(6, 0, 1), Vec3(2.05f, 0, 0), 0.3f},
      {"past the floor's eroded edge", Vec3(0, 0, 5), Vec3(0, 0, 9.8f), 0.1f},
  };
  for (const OffMeshCase& c : cases) {
    NavScene scene;
    scene.Ground();
    scene.Obstacle(Vec3(0, 1, 0), Vec3(4, 2, 4));
    NavAgent& a = scene.Agent(c.from, c.stoppingDistance);
    ASSERT_TRUE(a.SetDestination(c.goal)) << c.name;
    EXPECT_FALSE(NavAgent::Reached(&a, a.OwnerTf().Position(), c.goal)) << c.name;
    for (int frame = 0; frame < 600 && a.HasPath(); ++frame) {
      scene.Frames(1);
      a.SetDestination(c.goal);
    }
    ASSERT_FALSE(a.HasPath()) << c.name << ": never stopped, " << a.RemainingDistance()
                              << " short of its mesh point";
    const Vec3 at = a.OwnerTf().Position();
    ASSERT_GT(Flat(at, c.goal), c.stoppingDistance + NavAgent::kReachMargin)
        << c.name << ": the goal lies on the mesh";
    EXPECT_EQ(a.StandingPoint(c.goal), a.Destination()) << c.name;
    EXPECT_TRUE(NavAgent::Reached(&a, at, c.goal)) << c.name;
    // Only the destination it walked to is measured at its mesh point.
    const Vec3 elsewhere = c.goal + Vec3(0, 0, -1.0f);
    EXPECT_EQ(a.StandingPoint(elsewhere), elsewhere) << c.name;
    EXPECT_FALSE(NavAgent::Reached(&a, at, elsewhere)) << c.name;
    EXPECT_FALSE(NavAgent::Reached(nullptr, at, c.goal)) << c.name;
  }
}

TEST_F(NavAgentTest, PushedAwayAfterArrivingWalksBackToTheSameDestination) {
  Ground();
  NavAgent& a = Agent(Vec3(0, 0, 0), 0.2f);
  ASSERT_TRUE(a.SetDestination(Vec3(0, 0, 0)));
  Frames(1);
  EXPECT_FALSE(a.HasPath());
  a.Move(Vec3(2, 0, 0));
  ASSERT_TRUE(a.SetDestination(Vec3(0, 0, 0)));
  EXPECT_TRUE(a.HasPath());
  Frames(240);
  EXPECT_LE(Flat(a.OwnerTf().Position(), Vec3(0)), 0.2f + 0.05f);
}

TEST_F(NavAgentTest, MoveIsAppliedAtOnceAndKeptOnTheMeshAtTheFloorEdge) {
  Ground();
  NavAgent& a = Agent(Vec3(8, 0, 0));
  Frames(1);
  a.Move(Vec3(0.5f, 0, 0));
  EXPECT_NEAR(a.OwnerTf().Position().x, 8.5f, 1e-3f);  // before any frame
  for (int i = 0; i < 10; ++i) a.Move(Vec3(1, 0, 0.1f));
  const Vec3 p = a.OwnerTf().Position();
  EXPECT_LE(p.x, 9.5f + 0.01f);
  EXPECT_GT(p.z, 0.5f);  // slid along the edge
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
  Frames(5);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_LT(glm::distance(a.OwnerTf().Position(), p), 0.05f);
}

TEST_F(NavAgentTest, DisabledAgentIgnoresDestinationsAndWarpsToItsObjectWhenEnabled) {
  Ground();
  NavAgent& a = Agent(Vec3(-5, 0, 0));
  Frames(1);
  a.SetEnabled(false);
  EXPECT_FALSE(a.SetDestination(Vec3(5, 0, 0)));
  EXPECT_FALSE(a.Warp(Vec3(5, 0, 0)));
  EXPECT_FALSE(a.IsOnNavMesh());
  Frames(60);
  EXPECT_NEAR(a.OwnerTf().Position().x, -5.0f, 1e-4f);

  a.OwnerTf().SetPosition(Vec3(3, 0.7f, 4));  // placed by code while off (a seat)
  a.SetEnabled(true);
  EXPECT_TRUE(a.IsOnNavMesh());
  Frames(1);
  const Vec3 p = a.OwnerTf().Position();
  EXPECT_NEAR(p.x, 3.0f, 0.01f);
  EXPECT_NEAR(p.z, 4.0f, 0.01f);
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
  EXPECT_FALSE(a.HasPath());
}

TEST_F(NavAgentTest, ObjectMovedByCodeWhileEnabledTakesItsAgentAlong) {
  Ground();
  NavAgent& a = Agent(Vec3(-5, 0, 0));
  ASSERT_TRUE(a.SetDestination(Vec3(-5, 0, 8)));
  Frames(3);
  a.OwnerTf().SetPosition(Vec3(5, 0, 0));
  Frames(1);
  EXPECT_LT(Flat(a.OwnerTf().Position(), Vec3(5, 0, 0)), 0.2f);
  EXPECT_TRUE(a.HasPath());  // still on its way
  Frames(400);
  EXPECT_LT(Flat(a.OwnerTf().Position(), Vec3(-5, 0, 8)), 0.06f);
}

TEST_F(NavAgentTest, WithoutAFloorAgentsAreOffTheMeshUntilOneAppears) {
  NavAgent& a = Agent(Vec3(1, 0, 1));
  EXPECT_FALSE(a.SetDestination(Vec3(5, 0, 5)));
  a.Move(Vec3(1, 0, 0));
  Frames(10);
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_EQ(a.OwnerTf().Position(), Vec3(1, 0, 1));
  EXPECT_EQ(a.Velocity(), Vec3(0.0f));
  EXPECT_EQ(Nav().Mesh(), nullptr);

  Ground();
  Frames(1);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_TRUE(a.SetDestination(Vec3(5, 0, 5)));
}

TEST_F(NavAgentTest, ObstaclesAddedInOneFrameRebuildOnceAndAgentsWalkAroundThem) {
  Ground();
  NavAgent& a = Agent(Vec3(-7, 0, 0));
  ASSERT_TRUE(a.SetDestination(Vec3(7, 0, 0)));
  Frames(10);
  const int builds = Nav().BuildCount();
  GameObject& wall = Obstacle(Vec3(0, 1, -2), Vec3(1, 2, 6));
  Obstacle(Vec3(0, 1, 4), Vec3(1, 2, 6));
  Frames(1);
  EXPECT_EQ(Nav().BuildCount(), builds + 1);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_TRUE(a.HasPath());
  const Bounds blocked(Vec3(0, 1, 1), Vec3(1, 2, 12));
  for (int i = 0; i < 900 && a.HasPath(); ++i) {
    Frames(1);
    const Vec3 p = a.OwnerTf().Position();
    ASSERT_FALSE(blocked.Contains(Vec3(p.x, 1, p.z)));
  }
  EXPECT_LT(Flat(a.OwnerTf().Position(), Vec3(7, 0, 0)), 0.06f);
  // Moving an obstacle counts as a change too.
  wall.Tf().SetPosition(Vec3(3, 0, 0));
  Frames(1);
  EXPECT_EQ(Nav().BuildCount(), builds + 2);
}

TEST_F(NavAgentTest, HighTimeScaleKeepsEveryAgentOnTheMeshWithoutOvershoot) {
  Ground();
  Obstacle(Vec3(0, 1, 0), Vec3(4, 2, 4));
  std::vector<NavAgent*> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < 10; ++i) {
    const float z = -7.2f + 1.6f * static_cast<float>(i);
    agents.push_back(&Agent(Vec3(-8, 0, z), 0.3f));
    goals.emplace_back(8, 0, -z);
  }
  for (std::size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
  world->SetTimeScale(15.0f);
  const Bounds pillar(Vec3(0, 1, 0), Vec3(3.8f, 2, 3.8f));
  for (int f = 0; f < 240; ++f) {
    Frames(1);
    for (NavAgent* a : agents) {
      const Vec3 p = a->OwnerTf().Position();
      ASSERT_TRUE(Nav().SamplePosition(p, 0.05f).has_value()) << "left the mesh";
      ASSERT_FALSE(pillar.Contains(Vec3(p.x, 1, p.z)));
      ASSERT_LE(glm::length(a->Velocity()), a->speed + 1e-3f);
    }
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_FALSE(agents[i]->HasPath()) << i;
    EXPECT_LE(Flat(agents[i]->OwnerTf().Position(), goals[i]), 0.3f + 0.01f) << i;
  }
}

TEST_F(NavAgentTest, CrowdGrowsPastItsFirstCapacity) {
  Floor(Vec3(0, -0.05f, 0), Vec3(40, 0.1f, 40));
  std::vector<NavAgent*> agents;
  const int count = NavigationWorld::kInitialCrowdCapacity + 10;
  for (int i = 0; i < count; ++i) {
    agents.push_back(&Agent(Vec3(-18.0f + static_cast<float>(i % 12) * 3.0f, 0,
                                 -18.0f + static_cast<float>(i / 12) * 3.0f)));
  }
  Frames(1);
  for (NavAgent* a : agents) EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_GE(Nav().CrowdCapacity(), count);
  EXPECT_EQ(Nav().AgentCount(), static_cast<std::size_t>(count));
  ASSERT_TRUE(agents.back()->SetDestination(Vec3(0, 0, 0)));
}

TEST_F(NavAgentTest, DestroyedAgentsLeaveTheCrowd) {
  Ground();
  NavAgent& a = Agent(Vec3(0, 0, 0));
  NavAgent& b = Agent(Vec3(2, 0, 0));
  Frames(1);
  world->Destroy(a.Owner());
  Frames(1);
  EXPECT_EQ(Nav().AgentCount(), 1u);
  EXPECT_TRUE(b.SetDestination(Vec3(0, 0, 0)));
  Frames(200);
  EXPECT_LT(Flat(b.OwnerTf().Position(), Vec3(0)), 0.06f);
}

TEST_F(NavAgentTest, AgentsStandingStillLeaveAvoidanceUntilTheyWalkAgain) {
  Ground();
  NavAgent& walker = Agent(Vec3(-6, 0, 0));
  NavAgent& stander = Agent(Vec3(6, 0, 0));
  Frames(1);
  EXPECT_EQ(Nav().AvoidingAgentCount(), 0u) << "nobody has anywhere to go yet";
  ASSERT_TRUE(walker.SetDestination(Vec3(6, 0, 3)));
  ASSERT_TRUE(stander.SetDestination(Vec3(6, 0, -3)));
  Frames(1);
  EXPECT_EQ(Nav().AvoidingAgentCount(), 2u);
  for (int i = 0; i < 600 && (walker.HasPath() || stander.HasPath()); ++i) Frames(1);
  ASSERT_FALSE(stander.HasPath());
  ASSERT_FALSE(walker.HasPath());
  EXPECT_EQ(Nav().AvoidingAgentCount(), 0u) << "both arrived";
  // Walking back through the one that stands: it steers again, and still gets there.
  ASSERT_TRUE(walker.SetDestination(Vec3(6, 0, -6)));
  Frames(1);
  EXPECT_EQ(Nav().AvoidingAgentCount(), 1u);
  for (int i = 0; i < 600 && walker.HasPath(); ++i) Frames(1);
  EXPECT_LT(Flat(walker.OwnerTf().Position(), Vec3(6, 0, -6)), 0.06f);
  EXPECT_EQ(Nav().AvoidingAgentCount(), 0u);
}

// A crowd bound for one spot, asked again every frame as the game's walkers ask: one stands
// on it, the rest stand behind it instead of pressing on for ever, and when the one
// on the spot leaves, one of those behind takes it.
TEST_F(NavAgentTest, AgentsBoundForATakenSpotWaitBehindTheOneOnIt) {
  Ground();
  const Vec3 spot(6, 0, 0);
  std::vector<NavAgent*> crowd;
  for (int i = 0; i < 6; ++i) {
    crowd.push_back(&Agent(Vec3(-6.0f - static_cast<float>(i % 3), 0, static_cast<float>(i / 3))));
  }
  const auto standsOnSpot = [&](const NavAgent& a) {
    return Flat(a.OwnerTf().Position(), spot) < 0.06f;
  };
  NavAgent* leaver = nullptr;
  for (int frame = 0; frame < 900; ++frame) {
    for (NavAgent* a : crowd) {
      if (a != leaver) {
        ASSERT_TRUE(a->SetDestination(spot));
      }
    }
    Frames(1);
  }
  EXPECT_EQ(Nav().AvoidingAgentCount(), 0u) << "nobody presses on";
  const auto onSpot = std::count_if(crowd.begin(), crowd.end(),
                                    [&](const NavAgent* a) { return standsOnSpot(*a); });
  ASSERT_EQ(onSpot, 1);
  // They line up behind it, each about a body and a half behind the next.
  for (const NavAgent* a : crowd) {
    EXPECT_LT(Flat(a->OwnerTf().Position(), spot), 1.5f * static_cast<float>(crowd.size()))
        << "waits close behind";
  }

  leaver = *std::find_if(crowd.begin(), crowd.end(),
                         [&](const NavAgent* a) { return standsOnSpot(*a); });
  ASSERT_TRUE(leaver->SetDestination(Vec3(6, 0, 8)));
  for (int frame = 0; frame < 600; ++frame) {
    for (NavAgent* a : crowd) {
      if (a != leaver) {
        ASSERT_TRUE(a->SetDestination(spot));
      }
    }
    Frames(1);
  }
  EXPECT_TRUE(std::any_of(crowd.begin(), crowd.end(), [&](const NavAgent* a) {
    return a != leaver && standsOnSpot(*a);
  })) << "the freed spot is taken again";
  EXPECT_EQ(Nav().AvoidingAgentCount(), 0u);
}

// Only one standing on the spot makes those behind wait: one walking right behind another
// keeps walking. Stopping behind a walker leaves a body standing in its way wherever the
// two are close, and at a door that takes each arrival away the walker never gets in.
TEST_F(NavAgentTest, AWalkerRightBehindAnotherWalkerKeepsWalking) {
  Ground();
  const Vec3 spot(6, 0, 0);
  NavAgent& ahead = Agent(Vec3(-2.0f, 0, 0));
  NavAgent& behind = Agent(Vec3(-3.2f, 0, 0));
  const Vec3 start = behind.OwnerTf().Position();
  for (int frame = 0; frame < 30; ++frame) {
    ASSERT_TRUE(ahead.SetDestination(spot));
    ASSERT_TRUE(behind.SetDestination(spot));
    Frames(1);
  }
  EXPECT_TRUE(behind.HasPath());
  EXPECT_GT(Flat(behind.OwnerTf().Position(), start), 0.5f) << "stopped behind a walker";
}

// Agents standing still rest out of the crowd's steps, yet a walker still never walks into
// one: it wakes those it comes near, and they take part in the steps again.
TEST_F(NavAgentTest, StandingAgentsRestAndWakeForAWalkerPassingBetweenThem) {
  Ground();
  std::vector<NavAgent*> line;
  for (int i = 0; i < 5; ++i) {
    line.push_back(&Agent(Vec3(0, 0, -4.4f + 2.2f * static_cast<float>(i))));
  }
  const Vec3 goal(6, 0, 1.1f);
  NavAgent& walker = Agent(Vec3(-6, 0, 1.1f));
  Frames(2);
  EXPECT_EQ(Nav().RestingAgentCount(), 6u) << "nobody moves";

  ASSERT_TRUE(walker.SetDestination(goal));
  float closest = 10.0f;
  std::size_t fewestResting = 6;
  for (int frame = 0; frame < 600 && walker.HasPath(); ++frame) {
    Frames(1);
    fewestResting = std::min(fewestResting, Nav().RestingAgentCount());
    for (const NavAgent* a : line) {
      closest = std::min(closest, Flat(a->OwnerTf().Position(), walker.OwnerTf().Position()));
    }
  }
  ASSERT_FALSE(walker.HasPath()) << "never got through";
  EXPECT_LT(Flat(walker.OwnerTf().Position(), goal), 0.06f);
  EXPECT_LE(fewestResting, 4u) << "the two it passed between woke";
  EXPECT_GT(closest, 2.0f * walker.radius - 0.05f) << "walked into one";
  Frames(30);
  EXPECT_EQ(Nav().RestingAgentCount(), 6u) << "all rest again";
}

// Collisions push agents put down overlapping apart by ever less, for ever: once they all
// but touch they rest all the same.
TEST_F(NavAgentTest, AgentsPutDownOverlappingComeToRest) {
  Ground();
  for (int i = 0; i < 5; ++i) Agent(Vec3(-2.0f + 0.9f * static_cast<float>(i), 0, 0));
  Frames(120);
  EXPECT_EQ(Nav().RestingAgentCount(), 5u);
}

// One put down by hand on top of one at rest: both move apart, as two awake ones would. The
// one put down knows no neighbours before the next step, so the one at rest must wake
// without them.
TEST_F(NavAgentTest, AnAgentPutOntoOneAtRestPushesBothApart) {
  Ground();
  NavAgent& resting = Agent(Vec3(0, 0, 0));
  NavAgent& placed = Agent(Vec3(5, 0, 0));
  Frames(2);
  ASSERT_EQ(Nav().RestingAgentCount(), 2u);
  const Vec3 restingAt = resting.OwnerTf().Position();
  ASSERT_TRUE(placed.Warp(Vec3(0.4f, 0, 0)));
  Frames(30);
  EXPECT_GT(Flat(resting.OwnerTf().Position(), restingAt), 0.1f) << "the one at rest stayed put";
  EXPECT_GT(Flat(resting.OwnerTf().Position(), placed.OwnerTf().Position()),
            resting.radius + placed.radius - 0.05f);
}

// A point far off the mesh is looked for once per mesh, not every frame it is asked for;
// when the mesh grows to reach it the same point is found.
TEST_F(NavAgentTest, ADestinationOffTheMeshIsFoundOnceTheMeshReachesIt) {
  Ground();
  NavAgent& a = Agent(Vec3(0, 0, 0));
  const Vec3 far(40, 0, 0);
  EXPECT_FALSE(a.SetDestination(far));
  Frames(1);
  EXPECT_FALSE(a.SetDestination(far));
  Floor(Vec3(25, -0.05f, 0), Vec3(32, 0.1f, 4));
  Frames(1);
  EXPECT_TRUE(a.SetDestination(far));
  EXPECT_TRUE(a.HasPath());
}

// What makes the mesh be built again, and what does not.
struct InputChange {
  const char* name;
  void (*apply)(GameObject& holder, NavMeshObstacle& obstacle);
  int rebuilds;
};

class NavInputChangeTest : public ::testing::TestWithParam<InputChange>, public NavScene {};

TEST_P(NavInputChangeTest, RebuildsOnlyWhenTheBoxesReallyChanged) {
  Ground();
  GameObject& holder = world->CreateObject("holder");
  GameObject& box = world->CreateObject("box", &holder);
  auto& obstacle = box.AddComponent<NavMeshObstacle>();
  obstacle.center = Vec3(0, 1, 0);
  obstacle.size = Vec3(2, 2, 2);
  NavAgent& agent = Agent(Vec3(-6, 0, 0));
  Frames(2);
  const int builds = Nav().BuildCount();
  GetParam().apply(holder, obstacle);
  Frames(2);
  EXPECT_EQ(Nav().BuildCount(), builds + GetParam().rebuilds);
  EXPECT_TRUE(agent.SetDestination(Vec3(6, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NavInputChangeTest,
    ::testing::Values(
        InputChange{"Nothing", [](GameObject&, NavMeshObstacle&) {}, 0},
        InputChange{
            "ParentMoves",
            [](GameObject& holder, NavMeshObstacle&) { holder.Tf().SetPosition(Vec3(3, 0, 0)); },
            1},
        InputChange{"MovedAndBackInOneFrame",
                    [](GameObject&, NavMeshObstacle& obstacle) {
                      obstacle.OwnerTf().SetPosition(Vec3(0, 0, 4));
                      obstacle.OwnerTf().SetPosition(Vec3(0, 0, 0));
                    },
                    0},
        InputChange{"BoxGrows",
                    [](GameObject&, NavMeshObstacle& obstacle) { obstacle.size.x = 4.0f; }, 1}),
    [](const auto& change) { return std::string(change.param.name); });

}  // namespace
}  // namespace engine
