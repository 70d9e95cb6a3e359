#pragma once

#include <memory>
#include <vector>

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
  bool operator==(const NavCrowdParams&) const = default;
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
  // Walks the rest of the way to the target without steering around walls or others:
  // avoidance shies away from a wall it heads for, so a target on the mesh's edge is never
  // reached. Until the next move request or stop.
  void WalkStraight(int slot);
  // Drops the move target and stands still at once.
  void Stop(int slot);
  // The target is being planned or followed.
  bool Moving(int slot) const;
  bool TargetFailed(int slot) const;
  // A path to the target has been found and is being followed.
  bool Following(int slot) const;
  // Steers around others: while it has a target. Standing agents only keep others off.
  bool Avoiding(int slot) const;
  // Stands still with nobody moving near it, so it sits out the crowd's steps: it still
  // keeps others off, and wakes when one comes close, it is given a target or moved.
  bool Resting(int slot) const;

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

  // One crowd step; none at all while every agent rests.
  void Update(float dt);

 private:
  // Walking agents steer around their neighbours; standing ones only collide.
  void SetWalking(int slot, bool walking);
  // Puts agents that stand with nobody moving near them to rest and wakes those a mover
  // comes close to; returns how many take part in the next step.
  int Settle(float dt);
  void Wake(int slot);
  void Rest(int slot);

  struct SlotMotion {
    bool resting = false;
    bool moving = false;
    bool near = false;      // within reach of one awake
    bool placed = false;    // put down by hand since the last step: no neighbours known
    bool straight = false;  // walking the last stretch without avoidance
    NavCrowdParams params;
    Vec3 settledAt{0.0f};  // where the last settle found it
  };

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  const NavMesh& mesh_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  int capacity_ = 0;
  float maxAgentRadius_ = 0.0f;
  std::vector<SlotMotion> motion_;  // by slot
  int slotsUsed_ = 0;               // slots at and past this were never handed out
};

}  // namespace engine
