/*
 * Builds navigation meshes straight from boxes, without a world or agents, and queries them. The
 * shared floor with a pillar shows that the mesh keeps clear of obstacles and floor edges, and
 * that paths and surface moves respect this. A last test feeds in boxes and settings that leave
 * nothing to walk on or cannot be built, and expects a null mesh with a message.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The floor spans -10 to 10 in x and z with its top at y = 0. The pillar stands on it from -2 to
// 2.
NavMeshInput FloorWithPillar() {
  NavMeshInput input;
  input.floors.push_back(Bounds(Vec3(0, -0.05f, 0), Vec3(20, 0.1f, 20)));
  input.obstacles.push_back(Bounds(Vec3(0, 1, 0), Vec3(4, 2, 4)));
  return input;
}

TEST(NavMeshTest, ObstacleIsCarvedOutAndPathsGoAroundIt) {
  std::string error;
  const auto mesh = NavMesh::Build(FloorWithPillar(), error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_GT(mesh->PolyCount(), 0);

  // Inside the pillar and within the agent radius of it: off the mesh.
  EXPECT_FALSE(mesh->SamplePosition(Vec3(0, 0, 0), 0.2f).has_value());
  // This is 0.3 from the pillar's face, and the search reaches 0.1 further, still within the 0.5
  // clearance.
  EXPECT_FALSE(mesh->SamplePosition(Vec3(2.3f, 0, 0), 0.1f).has_value());
  // Open floor: on the mesh, at the floor's own height.
  const auto open = mesh->SamplePosition(Vec3(6, 0, 6), 0.2f);
  ASSERT_TRUE(open.has_value());
  EXPECT_NEAR(open->y, 0.0f, 0.02f);

  const Vec3 ext(1, 2, 1);
  const auto from = mesh->Nearest(Vec3(-6, 0, 0), ext);
  const auto to = mesh->Nearest(Vec3(6, 0, 0), ext);
  ASSERT_TRUE(from && to);
  const auto distance = mesh->PathDistance(*from, *to);
  ASSERT_TRUE(distance.has_value());
  // Rounding two corners kept 0.5 off the pillar takes about 4.3 + 5 + 4.3 = 13.6, against 12
  // straight through.
  EXPECT_GT(*distance, 12.3f);  // the straight line would cross the pillar
  EXPECT_LT(*distance, 16.0f);
  EXPECT_FALSE(mesh->StraightWalkable(*from, to->position));
  const Bounds pillar(Vec3(0, 1, 0), Vec3(4.4f, 2, 4.4f));
  // Corners are tested at the pillar's mid-height, so only their place on the ground counts. The
  // box is 0.2 wider on each side than the pillar itself.
  for (const Vec3& corner : mesh->Path(*from, *to)) {
    EXPECT_FALSE(pillar.Contains(Vec3(corner.x, 1, corner.z))) << corner.x << "," << corner.z;
  }
}

TEST(NavMeshTest, MoveAlongSurfaceStopsAtTheFloorEdgeLessTheRadius) {
  std::string error;
  const auto mesh = NavMesh::Build(FloorWithPillar(), error);
  ASSERT_NE(mesh, nullptr) << error;
  const auto start = mesh->Nearest(Vec3(8, 0, 5), Vec3(1, 2, 1));
  ASSERT_TRUE(start);
  const NavPoint end = mesh->MoveAlongSurface(*start, Vec3(20, 0, 5));
  EXPECT_LE(end.position.x, 10.0f - 0.5f + 0.01f);
  // The lower bound catches a move that stops well short of the edge at 9.5.
  EXPECT_GT(end.position.x, 9.0f);
  EXPECT_NEAR(end.position.z, 5.0f, 0.01f);
  EXPECT_NE(end.poly, 0u);
}

struct BadInputCase {
  const char* name;
  NavMeshInput input;
};

TEST(NavMeshTest, InputsThatCannotMakeAMeshReportWhy) {
  NavMeshInput none;
  NavMeshInput flat;
  flat.floors.push_back(Bounds(Vec3(0), Vec3(0, 0.1f, 5)));
  NavMeshInput huge;
  huge.floors.push_back(Bounds(Vec3(0), Vec3(5000, 0.1f, 5000)));
  NavMeshInput badCells = FloorWithPillar();
  badCells.settings.cellSize = 0.0f;
  NavMeshInput covered;
  covered.floors.push_back(Bounds(Vec3(0), Vec3(4, 0.1f, 4)));
  covered.obstacles.push_back(Bounds(Vec3(0, 1, 0), Vec3(6, 2, 6)));
  const BadInputCase cases[] = {{"no floor", none},
                                {"zero-width floor", flat},
                                {"too large", huge},
                                {"zero cell size", badCells},
                                {"floor under an obstacle", covered}};
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from passing for this one.
    std::string error;
    EXPECT_EQ(NavMesh::Build(c.input, error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace engine
