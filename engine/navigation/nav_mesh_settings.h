#pragma once

namespace engine {

// How the walkable surface is turned into a navigation mesh. Distances are world units.
struct NavMeshSettings {
  float cellSize = 0.15f;    // horizontal resolution
  float cellHeight = 0.1f;   // vertical resolution
  float agentRadius = 0.5f;  // walls and obstacles keep this clearance
  float agentHeight = 2.0f;  // obstacles lower than the floor plus this block the floor
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees

  bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace engine
