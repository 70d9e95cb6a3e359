#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/navigation/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = std::uint64_t;

// The longest path a query hands back, in polygons and in corners; the crowd steers its
// agents along paths of the same bounds.
inline constexpr int kNavMaxPathPolys = 512;
inline constexpr int kNavMaxCorners = 256;

// A point of the mesh and the polygon that holds it.
struct NavPoint {
  NavPolyRef poly = 0;
  Vec3 position{0.0f};
};

// What the mesh is built from: walkable floor boxes (their top faces) and obstacle boxes
// that carve the floor below and around them.
struct NavMeshInput {
  std::vector<Bounds> floors;
  std::vector<Bounds> obstacles;
  NavMeshSettings settings;

  bool operator==(const NavMeshInput&) const = default;
};

// A single-tile navigation mesh with its query object. Immutable once built.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh of `input`, or nothing with `error` set when there is nothing walkable or
  // the input cannot be built (too large, degenerate boxes).
  static std::unique_ptr<NavMesh> Build(const NavMeshInput& input, std::string& error);

  // The mesh point nearest to `position` within `halfExtents` of it (a box search).
  std::optional<NavPoint> Nearest(const Vec3& position, const Vec3& halfExtents) const;
  // The mesh point nearest to `position` within `maxDistance` (3D distance).
  std::optional<Vec3> SamplePosition(const Vec3& position, float maxDistance) const;
  // Length of the shortest walkable path between two mesh points; nothing when they are
  // not connected.
  std::optional<float> PathDistance(const NavPoint& from, const NavPoint& to) const;
  // Corner points of that path, `from` and `to` included.
  std::vector<Vec3> Path(const NavPoint& from, const NavPoint& to) const;
  // The same into `corners`, reusing its storage; empty when there is no path.
  void Path(const NavPoint& from, const NavPoint& to, std::vector<Vec3>& corners) const;
  // Whether the straight segment from `from` to `to` stays on the mesh.
  bool StraightWalkable(const NavPoint& from, const Vec3& to) const;
  // Slides from `from` towards `to` along the surface, stopping at the mesh's edges.
  NavPoint MoveAlongSurface(const NavPoint& from, const Vec3& to) const;

  int PolyCount() const;
  const Bounds& Extent() const { return extent_; }
  const NavMeshSettings& Settings() const { return settings_; }

  dtNavMesh& Raw() const { return *mesh_; }
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

 private:
  NavMesh() = default;

  // Half the width of the first, narrow search for the polygon under a point.
  static constexpr float kNarrowSearch = 0.05f;
  // The climbing height the tile holding `poly` was built with.
  float ClimbAt(NavPolyRef poly) const;

  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  Bounds extent_;
  NavMeshSettings settings_;
};

}  // namespace engine
