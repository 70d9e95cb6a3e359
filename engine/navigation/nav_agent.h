#pragma once

#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

class NavigationWorld;

// Moves its object over the world's navigation mesh as one agent of the crowd. While
// active and enabled it belongs to the crowd; a disabled agent neither moves its object
// nor accepts destinations. Positions are copied to the object after every crowd step.
// An agent joins at its object's position when enabled (or at the next navigation step,
// while the mesh waits for a rebuild or is missing); an agent far from any mesh stays
// off it, does not move and reports IsOnNavMesh false. An object moved by code while its
// agent is enabled takes the agent along at the next step.
class NavAgent : public Component {
 public:
  float speed = 3.5f;  // maximum speed, units per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  // Places the agent on the mesh point nearest to `position` (path cleared), joining the
  // crowd if it was off the mesh. False when disabled or no mesh point is near.
  bool Warp(const Vec3& position);
  // Walks to the mesh point nearest to `target` and stops within stoppingDistance of it.
  // False when disabled, off the mesh, or no mesh point is near the target. Asking
  // again for the same point keeps the path.
  bool SetDestination(const Vec3& target);
  // Slides by `offset` along the mesh surface at once; the object follows immediately.
  void Move(const Vec3& offset);
  void ResetPath();

  Vec3 Velocity() const;
  bool IsOnNavMesh() const;
  Vec3 Destination() const { return destination_; }
  bool HasPath() const { return hasPath_; }
  // Distance left along the path; after arriving, the distance to the destination; 0
  // before any destination.
  float RemainingDistance() const;

  // Where this agent can stand for `point`: its mesh point when `point` is the destination
  // asked for last, `point` itself otherwise (or off the mesh).
  Vec3 StandingPoint(const Vec3& point) const;

  // Whether something at `position` that walks with `agent` (none: an agent with no
  // stopping distance) has got to `point`: on the floor plane, nearer than the stopping
  // distance plus kReachMargin to the agent's StandingPoint for it. The navigation stops an
  // agent anywhere up to the stopping distance (a little further with none) from the mesh
  // point nearest to its destination, on a mesh that lies above the floor, so a test
  // without the margin, one that counts height, or one against a point off the mesh (by an
  // obstacle, past the floor's eroded edge) can leave a walker short for good.
  static constexpr float kReachMargin = 0.1f;
  static bool Reached(const NavAgent* agent, const Vec3& position, const Vec3& point);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationWorld;

  int crowdSlot_ = -1;      // -1 while off the mesh
  Vec3 requested_{0.0f};    // the point last asked for
  Vec3 destination_{0.0f};  // its nearest mesh point
  Vec3 lastPlaced_{0.0f};   // where the navigation last put the object
  Vec3 missed_{0.0f};       // the last point asked for with no mesh near it
  int missedBuild_ = -1;    // the mesh build that found nothing near it
  bool hasPath_ = false;    // walking towards the destination
  bool arrived_ = false;    // stopped within the stopping distance of it
  bool offMesh_ = false;    // the point asked for lies off the mesh, beside its destination
};

}  // namespace engine
