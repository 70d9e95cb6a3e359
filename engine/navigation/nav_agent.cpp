/*
 * Passes an agent's requests to its world's NavigationWorld, and only while the agent is active
 * and enabled. Enabling joins the agent to that world, and disabling or destroying it leaves.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>

#include "engine/navigation/navigation_world.h"
#include "engine/world/world.h"

namespace engine {

bool NavAgent::Warp(const Vec3& position) {
  return IsActiveAndEnabled() && GetWorld().Navigation().Warp(*this, position);
}

bool NavAgent::SetDestination(const Vec3& target) {
  return IsActiveAndEnabled() && GetWorld().Navigation().SetDestination(*this, target);
}

void NavAgent::Move(const Vec3& offset) {
  if (IsActiveAndEnabled()) GetWorld().Navigation().Move(*this, offset);
}

// An inactive agent does not reach the navigation world; only its own flags are cleared.
void NavAgent::ResetPath() {
  if (IsActiveAndEnabled()) {
    GetWorld().Navigation().ResetPath(*this);
  } else {
    hasPath_ = false;
    arrived_ = false;
  }
}

Vec3 NavAgent::Velocity() const {
  return IsOnNavMesh() ? GetWorld().Navigation().Velocity(*this) : Vec3{0.0f};
}

bool NavAgent::IsOnNavMesh() const {
  return IsActiveAndEnabled() && crowdSlot_ >= 0;
}

// Also 0 when the agent is off the mesh, so 0 alone does not prove arrival.
float NavAgent::RemainingDistance() const {
  return IsOnNavMesh() ? GetWorld().Navigation().RemainingDistance(*this) : 0.0f;
}

static_assert(NavAgent::kReachMargin > NavigationWorld::kArrivalEpsilon,
              "an agent without a stopping distance must count as there where it stops");

// A point close enough to the requested target is replaced by destination_, the place the agent is
// actually heading for.
Vec3 NavAgent::StandingPoint(const Vec3& point) const {
  if (!IsOnNavMesh()) return point;
  const Vec3 off = point - requested_;
  return glm::dot(off, off) < NavigationWorld::kSameTargetSqr ? destination_ : point;
}

// Works without an agent, using the margin alone. Height is ignored, and a negative stopping
// distance counts as 0 so that it cannot shrink the margin.
bool NavAgent::Reached(const NavAgent* agent, const Vec3& position, const Vec3& point) {
  const float stopping = agent != nullptr ? std::max(agent->stoppingDistance, 0.0f) : 0.0f;
  const float reach = stopping + kReachMargin;
  const Vec3 goal = agent != nullptr ? agent->StandingPoint(point) : point;
  const float dx = position.x - goal.x;
  const float dz = position.z - goal.z;
  return dx * dx + dz * dz < reach * reach;
}

void NavAgent::OnEnable() {
  GetWorld().Navigation().Join(*this);
}
void NavAgent::OnDisable() {
  GetWorld().Navigation().Leave(*this);
}
void NavAgent::OnDestroy() {
  // Normally gone already through OnDisable; leaving twice is harmless.
  GetWorld().Navigation().Leave(*this);
}

}  // namespace engine
