#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"
#include "engine/world/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 50;

// A venue-sized floor: 40 x 40 with a grid of 20 counters and tables.
engine::NavMeshInput VenueInput() {
  engine::NavMeshInput input;
  input.floors.push_back(engine::Bounds(engine::Vec3(0, -0.05f, 0), engine::Vec3(40, 0.1f, 40)));
  for (int i = 0; i < 20; ++i) {
    const float x = -15.0f + 7.5f * static_cast<float>(i % 5);
    const float z = -12.0f + 8.0f * static_cast<float>(i / 5);
    input.obstacles.push_back(
        engine::Bounds(engine::Vec3(x, 0.5f, z), engine::Vec3(2.5f, 1, 1.5f)));
  }
  return input;
}

engine::Vec3 StartOf(int i) {
  return engine::Vec3(-18.0f + 0.7f * static_cast<float>(i % 50), 0, -18.0f);
}
engine::Vec3 GoalOf(int i, bool back) {
  const engine::Vec3 far(18.0f - 0.7f * static_cast<float>(i % 50), 0, 18.0f);
  return back ? StartOf(i) : far;
}

// ---------------------------------------------------------------------------------------
// The same work straight on Recast and Detour, for comparison.

struct RawMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  RawMesh() = default;
  RawMesh(const RawMesh&) = delete;
  RawMesh& operator=(const RawMesh&) = delete;
  ~RawMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

std::unique_ptr<RawMesh> RawBuild(const engine::NavMeshInput& input) {
  const engine::NavMeshSettings& s = input.settings;
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 16;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  const engine::Bounds& f = input.floors.front();
  const std::array<float, 12> verts{f.Min().x, f.Max().y, f.Min().z, f.Min().x,
                                    f.Max().y, f.Max().z, f.Max().x, f.Max().y,
                                    f.Max().z, f.Max().x, f.Max().y, f.Min().z};
  const std::array<int, 6> tris{0, 1, 2, 0, 2, 3};
  const std::array<unsigned char, 2> areas{RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  rcCalcBounds(verts.data(), 4, cfg.bmin, cfg.bmax);
  cfg.bmin[1] -= 0.4f;
  cfg.bmax[1] += s.agentHeight + 1.0f;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  rcRasterizeTriangles(&ctx, verts.data(), 4, tris.data(), areas.data(), 2, *solid,
                       cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  for (const engine::Bounds& o : input.obstacles) {
    const std::array<float, 3> lo{o.Min().x, o.Min().y - s.agentHeight, o.Min().z};
    const std::array<float, 3> hi{o.Max().x, o.Max().y, o.Max().z};
    rcMarkBoxArea(&ctx, lo.data(), hi.data(), RC_NULL_AREA, *chf);
  }
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  dtCreateNavMeshData(&params, &data, &size);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  auto raw = std::make_unique<RawMesh>();
  raw->mesh = dtAllocNavMesh();
  raw->mesh->init(data, size, DT_TILE_FREE_DATA);
  raw->query = dtAllocNavMeshQuery();
  raw->query->init(raw->mesh, 4096);
  return raw;
}

void BM_NavMeshBuildVenue(benchmark::State& state) {
  const engine::NavMeshInput input = VenueInput();
  for (auto _ : state) {
    std::string error;
    auto mesh = engine::NavMesh::Build(input, error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_NavMeshBuildVenue)->Unit(benchmark::kMillisecond);

void BM_RawRecastBuildVenue(benchmark::State& state) {
  const engine::NavMeshInput input = VenueInput();
  for (auto _ : state) {
    auto raw = RawBuild(input);
    benchmark::DoNotOptimize(raw);
  }
}
BENCHMARK(BM_RawRecastBuildVenue)->Unit(benchmark::kMillisecond);

// Fifty agents walking across the venue and back, one frame of the world per iteration
// (the navigation step is nearly all of it: nothing else lives in this world).
void BM_NavAgentsWalkingFrame(benchmark::State& state) {
  engine::World world;
  const engine::NavMeshInput input = VenueInput();
  for (const auto& f : input.floors) {
    auto& floor = world.CreateObject("floor").AddComponent<engine::NavMeshFloor>();
    floor.center = f.Center();
    floor.size = f.Size();
  }
  for (const auto& o : input.obstacles) {
    auto& obstacle = world.CreateObject("obstacle").AddComponent<engine::NavMeshObstacle>();
    obstacle.center = o.Center();
    obstacle.size = o.Size();
  }
  std::vector<engine::NavAgent*> agents;
  std::vector<bool> back(kAgents, false);
  for (int i = 0; i < kAgents; ++i) {
    auto& o = world.CreateObject("agent");
    o.Tf().SetPosition(StartOf(i));
    agents.push_back(&o.AddComponent<engine::NavAgent>());
  }
  world.Frame(kFrame);
  for (int i = 0; i < kAgents; ++i)
    agents[static_cast<std::size_t>(i)]->SetDestination(GoalOf(i, false));
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      engine::NavAgent& a = *agents[static_cast<std::size_t>(i)];
      if (!a.HasPath()) {
        back[static_cast<std::size_t>(i)] = !back[static_cast<std::size_t>(i)];
        a.SetDestination(GoalOf(i, back[static_cast<std::size_t>(i)]));
      }
    }
    world.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_NavAgentsWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_RawDetourCrowdFrame(benchmark::State& state) {
  auto raw = RawBuild(VenueInput());
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 1.0f, raw->mesh);
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  dtQueryFilter filter;
  const std::array<float, 3> ext{2, 4, 2};
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = 4.0f;
  params.pathOptimizationRange = 15.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  std::vector<bool> back(kAgents, false);
  auto request = [&](int idx, const engine::Vec3& goal) {
    dtPolyRef ref = 0;
    std::array<float, 3> nearest{};
    raw->query->findNearestPoly(&goal.x, ext.data(), &filter, &ref, nearest.data());
    crowd->requestMoveTarget(idx, ref, nearest.data());
  };
  for (int i = 0; i < kAgents; ++i) {
    const engine::Vec3 p = StartOf(i);
    const int idx = crowd->addAgent(&p.x, &params);
    request(idx, GoalOf(i, false));
  }
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      const bool ending = ag->ncorners > 0 &&
                          (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0 &&
                          dtVdist(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]) < 0.05f;
      if (ending) {
        back[static_cast<std::size_t>(i)] = !back[static_cast<std::size_t>(i)];
        request(i, GoalOf(i, back[static_cast<std::size_t>(i)]));
      }
    }
    crowd->update(kFrame, nullptr);
  }
  dtFreeCrowd(crowd);
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_RawDetourCrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
