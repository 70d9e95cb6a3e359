/*
 * Builds a single-tile Detour navigation mesh from floor and obstacle boxes with Recast, then
 * answers nearest-point, path, ray and sliding queries on it. NavMesh::Build drops unusable
 * floors, hands the rest to RecastBuild, whose stages each consume the one before, and packs the
 * resulting polygons into a Detour tile that the mesh owns. Queries take a polygon reference along
 * with a position, so a NavPoint from Nearest is the usual start for Path, StraightWalkable and
 * MoveAlongSurface. Searches rewrite the shared query's node pool, so two threads must not query
 * one mesh at once.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxGridCells = 4096;  // per side; a venue is far smaller
// Search nodes for one path query. When they run out Detour returns its best partial path, which
// Path treats as no path.
constexpr int kQueryNodes = 4096;
// Floor tops sit this far below a cell boundary, so that their rasterised spans end at
// the floor's own height instead of one cell above it.
constexpr float kTopBias = 1e-3f;
constexpr int kCellsBelowFloor = 4;

// Recast allocates these objects with its own allocator, so each must go back through its matching
// rcFree function, not delete.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// A flat box passes unless height is asked for: floors use just their top face, and obstacles are
// extended downwards by the head room anyway.
bool UsableBox(const Bounds& b, bool needsHeight) {
  const Vec3 s = b.Size();
  const bool finite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) &&
                      std::isfinite(b.Center().x) && std::isfinite(b.Center().y) &&
                      std::isfinite(b.Center().z);
  return finite && s.x > 0.0f && s.z > 0.0f && (!needsHeight || s.y > 0.0f);
}

// The Recast steps from rasterised floors to a polygon mesh with its detail mesh.
class RecastBuild {
 public:
  // `floors` must not be empty, as Configure starts from its first box. `input` is kept by
  // reference and must outlive the build. The false turns off Recast's logging and timers.
  RecastBuild(const NavMeshInput& input, std::vector<Bounds> floors)
      : input_(input), floors_(std::move(floors)), ctx_(false) {}

  // The grid size is checked before anything is allocated. On false, `error` holds the reason and
  // the results must not be used.
  bool Run(std::string& error) {
    Configure();
    if (cfg_.width <= 0 || cfg_.height <= 0 || cfg_.width > kMaxGridCells ||
        cfg_.height > kMaxGridCells) {
      error = fmt::format("navigation floor of {} x {} cells is too large (at most {} a side)",
                          cfg_.width, cfg_.height, kMaxGridCells);
      return false;
    }
    if (!Rasterise() || !Compact() || !Partition()) {
      error = "navigation mesh build ran out of memory";
      return false;
    }
    if (poly_->npolys == 0) {
      error = "navigation floors leave nothing walkable";
      return false;
    }
    // Polygons store vertex indices in 16 bits and Recast uses 0xffff as the null index, so the
    // count has to stay below it.
    if (poly_->nverts >= 0xffff) {
      error = "navigation mesh has too many vertices";
      return false;
    }
    return true;
  }

  const rcConfig& Config() const { return cfg_; }
  // Poly and Detail dereference what Partition allocated, so they may be called only after Run has
  // returned true.
  rcPolyMesh& Poly() const { return *poly_; }
  rcPolyMeshDetail& Detail() const { return *detail_; }

 private:
  void Configure() {
    const NavMeshSettings& s = input_.settings;
    Bounds area = floors_.front();
    float minTop = floors_.front().Max().y;
    float maxTop = minTop;
    for (const Bounds& f : floors_) {
      area.Encapsulate(f);
      minTop = std::min(minTop, f.Max().y);
      maxTop = std::max(maxTop, f.Max().y);
    }
    for (const Bounds& o : input_.obstacles) maxTop = std::max(maxTop, o.Max().y);

    cfg_ = rcConfig{};
    cfg_.cs = s.cellSize;
    cfg_.ch = s.cellHeight;
    cfg_.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the cell grid never grants more than
    // the agent can do: a radius of 0.5 over cells of 0.2 becomes 3 cells, a climb of 0.5 over a
    // cell height of 0.2 becomes 2.
    cfg_.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg_.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight)));
    cfg_.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / s.cellSize)));
    cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg_.maxSimplificationError = 1.3f;
    // Both areas count cells: isolated regions under 16 cells are dropped, and regions under 400
    // are merged into a neighbour where possible.
    cfg_.minRegionArea = 4 * 4;
    cfg_.mergeRegionArea = 20 * 20;
    cfg_.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg_.detailSampleDist = s.cellSize * 6.0f;
    cfg_.detailSampleMaxError = s.cellHeight;

    cfg_.bmin[0] = area.Min().x;
    cfg_.bmin[1] = minTop - static_cast<float>(kCellsBelowFloor) * s.cellHeight + kTopBias;
    cfg_.bmin[2] = area.Min().z;
    cfg_.bmax[0] = area.Max().x;
    // Leaves room for a standing agent above the highest floor or obstacle.
    cfg_.bmax[1] = maxTop + s.agentHeight + s.cellHeight;
    cfg_.bmax[2] = area.Max().z;
    // Fail the size check rather than overflow int when the area is absurd.
    const double w = std::ceil((cfg_.bmax[0] - cfg_.bmin[0]) / s.cellSize);
    const double h = std::ceil((cfg_.bmax[2] - cfg_.bmin[2]) / s.cellSize);
    // An oversized side becomes 4097 cells, which Run rejects: 1000 units at a cell size of 0.2
    // would need 5000. The error text then shows 4097, not the real count.
    cfg_.width = w > kMaxGridCells ? kMaxGridCells + 1 : static_cast<int>(w);
    cfg_.height = h > kMaxGridCells ? kMaxGridCells + 1 : static_cast<int>(h);
  }

  // Draws the top face of each floor as two triangles. They are marked walkable directly, since a
  // level face needs no slope test.
  bool Rasterise() {
    solid_.reset(rcAllocHeightfield());
    if (!solid_ || !rcCreateHeightfield(&ctx_, *solid_, cfg_.width, cfg_.height, cfg_.bmin,
                                        cfg_.bmax, cfg_.cs, cfg_.ch)) {
      return false;
    }
    for (const Bounds& f : floors_) {
      const float y = f.Max().y;
      const std::array<float, 12> v{f.Min().x, y, f.Min().z, f.Min().x, y, f.Max().z,
                                    f.Max().x, y, f.Max().z, f.Max().x, y, f.Min().z};
      const std::array<int, 6> tris{0, 1, 2, 0, 2, 3};
      const std::array<unsigned char, 2> areas{RC_WALKABLE_AREA, RC_WALKABLE_AREA};
      if (!rcRasterizeTriangles(&ctx_, v.data(), 4, tris.data(), areas.data(), 2, *solid_,
                                cfg_.walkableClimb)) {
        return false;
      }
    }
    // These filters work on the solid spans and so must run before Compact. The last two clear the
    // walkable mark beside drops deeper than the climb and where the head room is too low.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *solid_);
    rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid_);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *solid_);
    return true;
  }

  bool Compact() {
    compact_.reset(rcAllocCompactHeightfield());
    if (!compact_ || !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb,
                                                *solid_, *compact_)) {
      return false;
    }
    // Later stages read just the compact field, so the solid one is released before they allocate.
    solid_.reset();
    // An obstacle blocks every floor cell whose head room it reaches into.
    const float headRoom = input_.settings.agentHeight;
    for (const Bounds& o : input_.obstacles) {
      if (!UsableBox(o, false)) continue;
      // With a head room of 2, an obstacle spanning heights 1.5 to 3 marks -0.5 to 3 and blocks a
      // floor at 0, while one that starts at 2.5 marks from 0.5 and leaves that floor open.
      const std::array<float, 3> lo{o.Min().x, o.Min().y - headRoom, o.Min().z};
      const std::array<float, 3> hi{o.Max().x, o.Max().y, o.Max().z};
      rcMarkBoxArea(&ctx_, lo.data(), hi.data(), RC_NULL_AREA, *compact_);
    }
    // Erosion comes after the obstacles are marked, so that agents keep their radius away from
    // obstacles as well as from floor edges.
    return rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *compact_);
  }

  bool Partition() {
    // The watershed split into regions reads the distance field, so that has to be built first.
    // The border size is 0 because the mesh is one tile with no neighbours to match.
    if (!rcBuildDistanceField(&ctx_, *compact_) ||
        !rcBuildRegions(&ctx_, *compact_, 0, cfg_.minRegionArea, cfg_.mergeRegionArea)) {
      return false;
    }
    contours_.reset(rcAllocContourSet());
    if (!contours_ || !rcBuildContours(&ctx_, *compact_, cfg_.maxSimplificationError,
                                       cfg_.maxEdgeLen, *contours_)) {
      return false;
    }
    poly_.reset(rcAllocPolyMesh());
    if (!poly_ || !rcBuildPolyMesh(&ctx_, *contours_, cfg_.maxVertsPerPoly, *poly_)) {
      return false;
    }
    detail_.reset(rcAllocPolyMeshDetail());
    if (!detail_ || !rcBuildPolyMeshDetail(&ctx_, *poly_, *compact_, cfg_.detailSampleDist,
                                           cfg_.detailSampleMaxError, *detail_)) {
      return false;
    }
    // Detour's filter tests polygon flags, not areas. Without this step the flags would stay 0 and
    // queries would refuse all polygons.
    for (int i = 0; i < poly_->npolys; ++i) {
      poly_->flags[i] = poly_->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    return true;
  }

  const NavMeshInput& input_;
  std::vector<Bounds> floors_;
  rcContext ctx_;
  rcConfig cfg_{};
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid_;
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact_;
  std::unique_ptr<rcContourSet, ContourDeleter> contours_;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly_;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail_;
};

// Detour takes points as three consecutive floats, so this relies on Vec3 storing x, y and z next
// to each other.
const float* Ptr(const Vec3& v) {
  return &v.x;
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshInput& input, std::string& error) {
  const NavMeshSettings& s = input.settings;
  // The comparisons are negated so that NaN fails them too.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) ||
      !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f)) {
    error = "navigation settings need a positive cell size, cell height and agent height";
    return nullptr;
  }
  // Unusable floors are skipped silently; it is an error only when none remain.
  std::vector<Bounds> floors;
  for (const Bounds& f : input.floors) {
    if (UsableBox(f, false)) floors.push_back(f);
  }
  if (floors.empty()) {
    error = "no navigation floor";
    return nullptr;
  }
  RecastBuild build(input, std::move(floors));
  if (!build.Run(error)) return nullptr;

  const rcConfig& cfg = build.Config();
  rcPolyMesh& pm = build.Poly();
  rcPolyMeshDetail& dm = build.Detail();
  // The arrays still belong to `build`. dtCreateNavMeshData copies them into one block, so `build`
  // may go away when this function returns.
  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  // Detour wants these three in world units, unlike the cell counts in the Recast config.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "navigation mesh data could not be created";
    return nullptr;
  }
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_.reset(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh takes over `data` once init succeeds. After a failure the
  // block still belongs to this function and is freed here.
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "navigation mesh could not be initialised";
    return nullptr;
  }
  mesh->query_.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh, so the mesh must stay alive as long as the query
  // is used.
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), kQueryNodes))) {
    error = "navigation query could not be initialised";
    return nullptr;
  }
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkableFlag);
  mesh->filter_->setExcludeFlags(0);
  // These are the build grid's bounds, not a tight fit: they include the cells below the floor and
  // the head room above.
  mesh->extent_ = Bounds::FromMinMax(Vec3(pm.bmin[0], pm.bmin[1], pm.bmin[2]),
                                     Vec3(pm.bmax[0], pm.bmax[1], pm.bmax[2]));
  mesh->settings_ = s;
  return mesh;
}

std::optional<NavPoint> NavMesh::Nearest(const Vec3& position, const Vec3& halfExtents) const {
  // A non-finite position would give the search a meaningless box, so it counts as having no mesh
  // near it.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    return std::nullopt;
  }
  dtPolyRef ref = 0;
  Vec3 nearest{0.0f};
  // Most points asked about stand on the mesh. A polygon under the point within climbing
  // height is nearer than any other, and the first such one the search meets wins: a box
  // barely wider than the point, inside the asked one, meets the same polygons in the same
  // order and finds the same answer without testing everything around.
  const Vec3 narrow(std::min(halfExtents.x, kNarrowSearch), halfExtents.y,
                    std::min(halfExtents.z, kNarrowSearch));
  bool over = false;
  // Detour reports success even when the box meets no polygon and leaves `ref` at 0, so both are
  // tested. `over` says the point lies above or below the polygon rather than beside it.
  if (dtStatusSucceed(query_->findNearestPoly(Ptr(position), Ptr(narrow), filter_.get(), &ref,
                                              &nearest.x, &over)) &&
      ref != 0 && over && std::abs(position.y - nearest.y) <= ClimbAt(ref)) {
    return NavPoint{ref, nearest};
  }
  // A narrow hit that failed the test is discarded, because something outside the narrow box may
  // be nearer.
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(Ptr(position), Ptr(halfExtents), filter_.get(), &ref,
                                             &nearest.x)) ||
      ref == 0) {
    return std::nullopt;
  }
  return NavPoint{ref, nearest};
}

// `poly` must be a valid reference into this mesh, as the Unsafe lookup skips the checks. The
// value is the agentMaxClimb passed to Build.
float NavMesh::ClimbAt(NavPolyRef poly) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* polygon = nullptr;
  mesh_->getTileAndPolyByRefUnsafe(static_cast<dtPolyRef>(poly), &tile, &polygon);
  return tile->header->walkableClimb;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& position, float maxDistance) const {
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  const auto point = Nearest(position, Vec3(maxDistance));
  // The search covers a box whose corners lie beyond maxDistance: for a distance of 1 they are
  // about 1.73 away. This check cuts it back to a sphere.
  if (!point || glm::distance(point->position, position) > maxDistance) return std::nullopt;
  return point->position;
}

std::vector<Vec3> NavMesh::Path(const NavPoint& from, const NavPoint& to) const {
  std::vector<Vec3> out;
  Path(from, to, out);
  return out;
}

void NavMesh::Path(const NavPoint& from, const NavPoint& to, std::vector<Vec3>& out) const {
  // Cleared first, so that every failure below leaves an empty path. The caller's vector keeps its
  // capacity for reuse.
  out.clear();
  std::array<dtPolyRef, kNavMaxPathPolys> polys{};
  int count = 0;
  // When the target cannot be reached, findPath still succeeds with a path to the closest polygon
  // it found. Comparing the last polygon with the target's turns that into no path.
  if (dtStatusFailed(query_->findPath(
          static_cast<dtPolyRef>(from.poly), static_cast<dtPolyRef>(to.poly), Ptr(from.position),
          Ptr(to.position), filter_.get(), polys.data(), &count, kNavMaxPathPolys)) ||
      count == 0 || polys[static_cast<std::size_t>(count - 1)] != to.poly) {
    return;
  }
  std::array<float, kNavMaxCorners * 3> corners{};
  int cornerCount = 0;
  // The corners include both end points. A path with more turns than the buffer holds is cut at
  // kNavMaxCorners and still counts as success.
  if (dtStatusFailed(query_->findStraightPath(Ptr(from.position), Ptr(to.position), polys.data(),
                                              count, corners.data(), nullptr, nullptr, &cornerCount,
                                              kNavMaxCorners))) {
    return;
  }
  out.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    const auto k = static_cast<std::size_t>(i) * 3;
    out.emplace_back(corners[k], corners[k + 1], corners[k + 2]);
  }
}

// Adds up the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 7. Coinciding ends give 0,
// while no path gives nullopt.
std::optional<float> NavMesh::PathDistance(const NavPoint& from, const NavPoint& to) const {
  const std::vector<Vec3> corners = Path(from, to);
  if (corners.empty()) return std::nullopt;
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    total += glm::distance(corners[i - 1], corners[i]);
  }
  return total;
}

bool NavMesh::StraightWalkable(const NavPoint& from, const Vec3& to) const {
  float t = 0.0f;
  Vec3 normal{0.0f};
  std::array<dtPolyRef, 64> visited{};
  int count = 0;
  if (dtStatusFailed(query_->raycast(static_cast<dtPolyRef>(from.poly), Ptr(from.position), Ptr(to),
                                     filter_.get(), &t, &normal.x, visited.data(), &count,
                                     static_cast<int>(visited.size())))) {
    return false;
  }
  // Detour sets t to FLT_MAX when the ray reaches its end without meeting a wall, and to a
  // fraction of the way otherwise. Height plays no part, and a full `visited` does not stop the
  // ray.
  return t == FLT_MAX;
}

// Slides along walls instead of crossing them. If Detour cannot move the point, it stays at
// `from`.
NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, const Vec3& to) const {
  Vec3 result = from.position;
  std::array<dtPolyRef, 32> visited{};
  int count = 0;
  if (dtStatusFailed(query_->moveAlongSurface(static_cast<dtPolyRef>(from.poly), Ptr(from.position),
                                              Ptr(to), filter_.get(), &result.x, visited.data(),
                                              &count, static_cast<int>(visited.size()))) ||
      count == 0) {
    return from;
  }
  // The last polygon visited is the one the move ended in.
  const dtPolyRef poly = visited[static_cast<std::size_t>(count - 1)];
  float h = result.y;
  // moveAlongSurface does not fit the result to the surface height, so it is looked up here; if
  // that fails the height stays as it was.
  if (dtStatusSucceed(query_->getPolyHeight(poly, &result.x, &h))) result.y = h;
  return NavPoint{poly, result};
}

int NavMesh::PolyCount() const {
  // The const reference is needed: on a non-const mesh the call would pick Detour's private
  // getTile overload. Build makes a single tile, so tile 0 holds every polygon.
  const dtNavMesh& m = *mesh_;
  const dtMeshTile* tile = m.getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

}  // namespace engine
