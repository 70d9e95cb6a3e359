#pragma once

#include <memory>

#include "engine/math/vec.h"
#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace engine {

// Steering parameters of one crowd member.
struct NavCrowdParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
};

// Detour's crowd over one mesh: slots of agents with their paths and local steering.
// Slot indices stay valid until the slot is removed.
class NavCrowd {
 public:
  NavCrowd(const NavMesh& mesh, int capacity, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // False when the crowd could not be set up (out of memory).
  bool Valid() const { return crowd_ != nullptr; }
  int Capacity() const { return capacity_; }
  float MaxAgentRadius() const { return maxAgentRadius_; }
  const NavMesh& Mesh() const { return mesh_; }

  // A new slot at `at`, or -1 when the crowd is full.
  int Add(const NavPoint& at, const NavCrowdParams& params);
  void Remove(int slot);
  void SetParams(int slot, const NavCrowdParams& params);

  // Puts the agent at `at` at once; a move target it had is asked for again from there.
  void Teleport(int slot, const NavPoint& at);
  // Slides the agent by `offset` over the surface; returns where it ended.
  Vec3 MoveBy(int slot, const Vec3& offset);

  bool RequestMove(int slot, const NavPoint& target);
  // Drops the move target and stands still at once.
  void Stop(int slot);
  // The target is being planned or followed.
  bool Moving(int slot) const;
  bool TargetFailed(int slot) const;
  // A path to the target has been found and is being followed.
  bool Following(int slot) const;
  // Steers around others: while it has a target. Standing agents only keep others off.
  bool Avoiding(int slot) const;

  // Distance over the few next corners of the path; `reachesEnd` when they include the
  // target, so that the distance is the whole remaining path.
  struct CornerDistance {
    float distance = 0.0f;
    bool reachesEnd = false;
  };
  CornerDistance DistanceAlongCorners(int slot) const;

  // The agents near `slot` that the last update found, nearest first, by slot.
  int NeighbourCount(int slot) const;
  int Neighbour(int slot, int i) const;

  Vec3 Position(int slot) const;
  NavPoint Point(int slot) const;
  Vec3 Velocity(int slot) const;
  // Length of the remaining path to the move target along the current corridor.
  float RemainingDistance(int slot) const;

  void Update(float dt);

 private:
  // Walking agents steer around their neighbours; standing ones only collide.
  void SetWalking(int slot, bool walking);

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  const NavMesh& mesh_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  int capacity_ = 0;
  float maxAgentRadius_ = 0.0f;
};

}  // namespace engine
