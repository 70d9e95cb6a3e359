/*
 * Compares the engine's navigation with the same work done directly on Recast and Detour, for
 * building a mesh and for stepping a crowd. Both sides take the same venue, starts, goals and
 * queue places, so a difference in time comes from the navigation code and its settings. The crowd
 * benchmarks run settling frames before they measure. The last one steps both crowds alternately
 * and reports the ratio of their medians.
 */
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/median.h"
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
  // Centre and size: the floor spans -20 to 20 in x and z, and its top lies at y = 0.
  input.floors.push_back(engine::Bounds(engine::Vec3(0, -0.05f, 0), engine::Vec3(40, 0.1f, 40)));
  for (int i = 0; i < 20; ++i) {
    // Five columns 7.5 apart and four rows 8 apart. For i = 7 the column is 2 and the row 1, which
    // gives x = 0 and z = -4.
    const float x = -15.0f + 7.5f * static_cast<float>(i % 5);
    const float z = -12.0f + 8.0f * static_cast<float>(i / 5);
    input.obstacles.push_back(
        engine::Bounds(engine::Vec3(x, 0.5f, z), engine::Vec3(2.5f, 1, 1.5f)));
  }
  return input;
}

// One row along the near edge, 0.7 apart: agent 0 starts at x = -18 and agent 49 at 16.3.
engine::Vec3 StartOf(int i) {
  return engine::Vec3(-18.0f + 0.7f * static_cast<float>(i % 50), 0, -18.0f);
}
engine::Vec3 GoalOf(int i, bool back) {
  // The goals run in the opposite order along the far edge, so the paths cross: agent 0 goes from
  // x = -18 to 18, agent 49 from 16.3 to -16.3.
  const engine::Vec3 far(18.0f - 0.7f * static_cast<float>(i % 50), 0, 18.0f);
  return back ? StartOf(i) : far;
}

// ---------------------------------------------------------------------------------------
// The same work straight on Recast and Detour, for comparison.

struct RawMesh {
  // Owns both Detour objects, which is why copying is deleted: a copy would free them twice. The
  // query refers to the mesh and is freed first.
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

// Runs the Recast steps by hand, from a voxel field through regions and contours to polygons, and
// wraps the result for Detour. Needs at least one floor and uses just the first; the obstacles are
// cut out of it.
std::unique_ptr<RawMesh> RawBuild(const engine::NavMeshInput& input) {
  const engine::NavMeshSettings& s = input.settings;
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants these in whole cells. Height and radius round up and climb rounds down, so the
  // mesh does not admit more than the agent can do: a radius of 0.5 with cells of 0.2 becomes 3
  // cells, or 0.6.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes count cells: 16 is a patch of 4 by 4, 400 one of 20 by 20.
  cfg.minRegionArea = 16;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  // These two are world lengths: a sample every six cells, and an error of one cell height.
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  const engine::Bounds& f = input.floors.front();
  // The four corners of the floor's top face, in an order that makes both triangles below face up.
  const std::array<float, 12> verts{f.Min().x, f.Max().y, f.Min().z, f.Min().x,
                                    f.Max().y, f.Max().z, f.Max().x, f.Max().y,
                                    f.Max().z, f.Max().x, f.Max().y, f.Min().z};
  const std::array<int, 6> tris{0, 1, 2, 0, 2, 3};
  // The flat floor is declared walkable directly, so no slope test is run on the triangles.
  const std::array<unsigned char, 2> areas{RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  rcCalcBounds(verts.data(), 4, cfg.bmin, cfg.bmax);
  // The quad has no height of its own, so the field is extended below it and by more than an
  // agent's height above it. This must happen before the heightfield is created from these bounds.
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
    // Lowered by the agent's height, so that a box hanging too low to walk under blocks the floor
    // beneath it. For an agent 2 high, a box whose underside is at 1.5 is marked from -0.5 and so
    // covers the floor at 0.
    const std::array<float, 3> lo{o.Min().x, o.Min().y - s.agentHeight, o.Min().z};
    const std::array<float, 3> hi{o.Max().x, o.Max().y, o.Max().z};
    rcMarkBoxArea(&ctx, lo.data(), hi.data(), RC_NULL_AREA, *chf);
  }
  // Comes after the boxes are marked, so the agent's radius is kept clear around obstacles as well
  // as along the floor's edge.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // rcBuildRegions works from this distance field, so it has to be built first.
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
  // The default dtQueryFilter rejects a polygon without flags, so with zeros here the queries
  // would find nothing.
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
  // World lengths again, not the cell counts used for Recast.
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
  // dtCreateNavMeshData has packed what it needs into `data`, so the Recast meshes can go.
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  auto raw = std::make_unique<RawMesh>();
  raw->mesh = dtAllocNavMesh();
  // The flag hands `data` over to the mesh, which frees it with the tile.
  raw->mesh->init(data, size, DT_TILE_FREE_DATA);
  raw->query = dtAllocNavMeshQuery();
  raw->query->init(raw->mesh, 4096);
  return raw;
}

void BM_NavMeshBuildVenue(benchmark::State& state) {
  const engine::NavMeshInput input = VenueInput();
  // The mesh is destroyed at the end of each turn, so freeing is timed along with building, here
  // and in the raw benchmark.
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

// The agents of both crowds: kAgents walkers going across the venue and back, and, with a
// queue, kQueue more standing in line along an aisle the walkers pass through (they walk
// a metre to their places first, then stand).
constexpr int kQueue = 25;
// x = -11.25 is midway between the counter columns at -15 and -7.5. The 25 places, 0.8 apart,
// reach from z = -10 to 9.2.
engine::Vec3 QueuePlace(int i) {
  return engine::Vec3(-11.25f, 0, -10.0f + 0.8f * static_cast<float>(i));
}
engine::Vec3 QueueStart(int i) {
  return QueuePlace(i) + engine::Vec3(1.0f, 0, 0);
}

// Our navigation: one world frame per step (the navigation is nearly all of it: nothing
// else lives in this world).
class OurCrowd {
 public:
  explicit OurCrowd(bool queue) {
    const engine::NavMeshInput input = VenueInput();
    for (const auto& f : input.floors) {
      auto& floor = world_.CreateObject("floor").AddComponent<engine::NavMeshFloor>();
      floor.center = f.Center();
      floor.size = f.Size();
    }
    for (const auto& o : input.obstacles) {
      auto& obstacle = world_.CreateObject("obstacle").AddComponent<engine::NavMeshObstacle>();
      obstacle.center = o.Center();
      obstacle.size = o.Size();
    }
    for (int i = 0; i < kAgents; ++i) walkers_.push_back(Spawn(StartOf(i)));
    // Without a queue standing_ stays empty, and the loops over its size do nothing.
    for (int i = 0; queue && i < kQueue; ++i) standing_.push_back(Spawn(QueueStart(i)));
    world_.Frame(kFrame);
    for (int i = 0; i < kAgents; ++i) walkers_[Index(i)]->SetDestination(GoalOf(i, false));
    for (int i = 0; i < static_cast<int>(standing_.size()); ++i)
      standing_[Index(i)]->SetDestination(QueuePlace(i));
  }

  void Frame() {
    for (int i = 0; i < kAgents; ++i) {
      engine::NavAgent& a = *walkers_[Index(i)];
      // A walker without a path is taken to have arrived and is sent the other way. back_ starts
      // false to match the first goals, so the first flip sends it to its start.
      if (!a.HasPath()) {
        back_[Index(i)] = !back_[Index(i)];
        a.SetDestination(GoalOf(i, back_[Index(i)]));
      }
    }
    // A queue asks for the same place every frame, as the game's walkers do.
    for (int i = 0; i < static_cast<int>(standing_.size()); ++i)
      standing_[Index(i)]->SetDestination(QueuePlace(i));
    world_.Frame(kFrame);
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  engine::NavAgent* Spawn(const engine::Vec3& at) {
    auto& o = world_.CreateObject("agent");
    // The position is set before the agent component is added, so the component begins at its
    // place.
    o.Tf().SetPosition(at);
    return &o.AddComponent<engine::NavAgent>();
  }

  engine::World world_;
  std::vector<engine::NavAgent*> walkers_;
  std::vector<engine::NavAgent*> standing_;
  std::vector<bool> back_ = std::vector<bool>(kAgents, false);
};

// The same agents straight on Detour's crowd, the way a plain user of it would: each
// agent drops its target when it gets there and stands.
class RawCrowd {
 public:
  // raw_ is declared before crowd_ and so is built first. On destruction the crowd is freed in the
  // destructor body, before the mesh it uses.
  explicit RawCrowd(bool queue) : raw_(RawBuild(VenueInput())), crowd_(dtAllocCrowd()) {
    // Room for 128 agents, where a queue run needs 75, and a largest radius of 1, above the 0.5
    // used here.
    crowd_->init(128, 1.0f, raw_->mesh);
    // Set 0 is copied, changed and stored back. The agents use it because params_ starts zeroed
    // and its avoidance type stays 0.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    params_.radius = 0.5f;
    params_.height = 2.0f;
    params_.maxAcceleration = 8.0f;
    params_.maxSpeed = 3.5f;
    params_.collisionQueryRange = 4.0f;
    params_.pathOptimizationRange = 15.0f;
    params_.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                          DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Walkers must be added first: Detour hands out the free slots in order, and Frame takes
    // indices below kAgents as walkers and the rest as the queue.
    for (int i = 0; i < kAgents; ++i) Request(Add(StartOf(i)), GoalOf(i, false));
    for (int i = 0; queue && i < kQueue; ++i) Request(Add(QueueStart(i)), QueuePlace(i));
    standing_ = queue ? kQueue : 0;
  }
  ~RawCrowd() { dtFreeCrowd(crowd_); }
  RawCrowd(const RawCrowd&) = delete;
  RawCrowd& operator=(const RawCrowd&) = delete;

  void Frame() {
    for (int i = 0; i < kAgents + standing_; ++i) {
      const dtCrowdAgent* ag = crowd_->getAgent(i);
      // A queue agent that has dropped its target is passed over from then on, while OurCrowd
      // repeats its request every frame.
      if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || !Ending(*ag)) continue;
      if (i < kAgents) {
        back_[static_cast<std::size_t>(i)] = !back_[static_cast<std::size_t>(i)];
        Request(i, GoalOf(i, back_[static_cast<std::size_t>(i)]));
      } else {
        crowd_->resetMoveTarget(i);
      }
    }
    crowd_->update(kFrame, nullptr);
  }

 private:
  static bool Ending(const dtCrowdAgent& ag) {
    // The corner count is checked first, since the last corner's index would be -1 without any.
    // That corner must be the end of the path, not just a turn, and lie within 0.05 of the agent.
    return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0 &&
           dtVdist(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]) < 0.05f;
  }
  // Detour reads three floats from this address, so Vec3 must keep x, y and z next to each other.
  int Add(const engine::Vec3& at) { return crowd_->addAgent(&at.x, &params_); }
  void Request(int idx, const engine::Vec3& goal) {
    const std::array<float, 3> ext{2, 4, 2};
    dtPolyRef ref = 0;
    std::array<float, 3> nearest{};
    // A move request needs a polygon, so the goal is snapped to the nearest one within 2 sideways
    // and 4 up or down.
    raw_->query->findNearestPoly(&goal.x, ext.data(), &filter_, &ref, nearest.data());
    crowd_->requestMoveTarget(idx, ref, nearest.data());
  }

  std::unique_ptr<RawMesh> raw_;
  dtCrowd* crowd_;
  dtQueryFilter filter_;
  dtCrowdAgentParams params_{};
  int standing_ = 0;
  std::vector<bool> back_ = std::vector<bool>(kAgents, false);
};

// Five seconds at 60 frames a second. The queue has time to walk its metre, while raw walkers at
// 3.5 a second cover at most 17.5 of the 36 or more to their goals and are still under way.
constexpr int kSettleFrames = 300;

// Argument: 1 with a standing queue, 0 walkers only.
void BM_NavAgentsFrame(benchmark::State& state) {
  OurCrowd crowd(state.range(0) != 0);
  for (int i = 0; i < kSettleFrames; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_NavAgentsFrame)->Arg(0)->Arg(1)->ArgName("queue")->Unit(benchmark::kMicrosecond);

void BM_RawDetourCrowdFrame(benchmark::State& state) {
  RawCrowd crowd(state.range(0) != 0);
  for (int i = 0; i < kSettleFrames; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_RawDetourCrowdFrame)->Arg(0)->Arg(1)->ArgName("queue")->Unit(benchmark::kMicrosecond);

template <class Crowd>
double TimedFrame(Crowd& crowd) {
  // The time covers the crowd's own turning and target requests as well as the navigation step.
  const auto start = std::chrono::steady_clock::now();
  crowd.Frame();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

// Both crowds stepped in turn, so that the ratio of their medians is measured on the same
// machine at the same moment.
void BM_NavAgainstRawDetour(benchmark::State& state) {
  OurCrowd ours(state.range(0) != 0);
  RawCrowd raw(state.range(0) != 0);
  for (int i = 0; i < kSettleFrames; ++i) {
    ours.Frame();
    raw.Frame();
  }
  std::vector<double> ourTimes;
  std::vector<double> rawTimes;
  // A benchmark iteration holds one frame of both crowds, so the separate costs are in the
  // counters and not in the reported time.
  for (auto _ : state) {
    ourTimes.push_back(TimedFrame(ours));
    rawTimes.push_back(TimedFrame(raw));
  }
  const double ourMedian = bistro::bench::Median(ourTimes);
  const double rawMedian = bistro::bench::Median(rawTimes);
  state.counters["oursMicros"] = ourMedian;
  state.counters["rawMicros"] = rawMedian;
  // Above 1 the engine's crowd is the slower one: medians of 300 and 200 give 1.5.
  state.counters["oursToRaw"] = rawMedian > 0.0 ? ourMedian / rawMedian : 0.0;
}
BENCHMARK(BM_NavAgainstRawDetour)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("queue")
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
