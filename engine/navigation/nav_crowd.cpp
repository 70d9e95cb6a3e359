#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr unsigned char kWalkingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Walls and agents this close are steered around; a venue's aisles are a few radii wide.
float WalkingQueryRange(float radius) {
  return radius * 8.0f;
}
// An agent standing still steers around nothing: it only needs the neighbours that touch
// it, so that walkers push it aside and it pushes back.
float StandingQueryRange(float radius) {
  return radius * 2.5f;
}

unsigned char FlagsFor(bool walking, bool straight) {
  if (!walking) return 0;
  return straight ? kWalkingFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE : kWalkingFlags;
}

dtCrowdAgentParams ToDetour(const NavCrowdParams& p, bool walking, bool straight) {
  dtCrowdAgentParams out{};
  out.radius = std::max(0.01f, p.radius);
  out.height = std::max(0.01f, p.height);
  out.maxAcceleration = std::max(0.0f, p.maxAcceleration);
  out.maxSpeed = std::max(0.0f, p.maxSpeed);
  out.collisionQueryRange =
      walking ? WalkingQueryRange(out.radius) : StandingQueryRange(out.radius);
  out.pathOptimizationRange = out.radius * 30.0f;
  out.separationWeight = 2.0f;
  // No separation steering: against agents standing at their goals it balances the pull
  // of the goal and leaves walkers hanging short of it. Avoidance and the crowd's
  // collision handling keep agents apart. Agents standing still (arrived, queued) leave
  // avoidance until they walk again: sampling velocities for an agent that wants none is
  // most of a crowd step in a full venue, and walkers still steer around them.
  out.updateFlags = FlagsFor(walking, straight);
  out.obstacleAvoidanceType = 0;
  out.queryFilterType = 0;
  out.userData = nullptr;
  return out;
}

bool HasTarget(const dtCrowdAgent& ag) {
  return ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag.targetState != DT_CROWDAGENT_TARGET_FAILED &&
         ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Fewer velocity samples than Detour's default: walkers in a venue pass each other well
// enough, at a third of the cost.
dtObstacleAvoidanceParams AvoidanceParams(const dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

// A mover wakes an agent at rest this far beyond touching it, plus twice what it can cover
// in a step, so that the one at rest takes part in the step that brings them together.
constexpr float kWakeMargin = 0.25f;
// The crowd's collisions leave those pressed together overlapping by ever less, and push
// them by ever less: in a packed line that never ends. Less than a millimetre of overlap
// and a tenth of one a step count as apart and still.
constexpr float kTouchSlack = -1e-3f;
constexpr float kStillSqr = 1e-4f * 1e-4f;

// How near `other` must be to `from` to take part in the next step with it: touching it,
// or, when `from` moves, near enough to be touched before the step is over.
float Reach(const dtCrowdAgent& from, bool moving, const dtCrowdAgent& other, float dt) {
  const float touch = from.params.radius + other.params.radius + kTouchSlack;
  return moving ? touch + kWakeMargin + 2.0f * from.params.maxSpeed * dt : touch;
}

bool Within(const dtCrowdAgent& a, const dtCrowdAgent& b, float reach) {
  return dtVdist2DSqr(a.npos, b.npos) <= reach * reach;
}

void ClearMotion(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.disp, 0.0f, 0.0f, 0.0f);
  ag.desiredSpeed = 0.0f;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxAgentRadius)
    : mesh_(mesh), capacity_(capacity), maxAgentRadius_(maxAgentRadius) {
  crowd_.reset(dtAllocCrowd());
  if (crowd_ && !crowd_->init(capacity, maxAgentRadius, &mesh.Raw())) crowd_.reset();
  if (crowd_) {
    motion_.resize(static_cast<std::size_t>(capacity));
    // The crowd's own filter must agree with the mesh's about which polygons are walkable.
    *crowd_->getEditableFilter(0) = mesh.Filter();
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams(*crowd_);
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
  }
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const NavPoint& at, const NavCrowdParams& params) {
  const dtCrowdAgentParams p = ToDetour(params, false, false);
  const int slot = crowd_->addAgent(&at.position.x, &p);
  if (slot < 0) return -1;
  motion_[static_cast<std::size_t>(slot)] = SlotMotion{.params = params};
  slotsUsed_ = std::max(slotsUsed_, slot + 1);
  // addAgent searches its own nearby polygon; the caller already found the right one.
  Teleport(slot, at);
  return slot;
}

void NavCrowd::Remove(int slot) {
  crowd_->removeAgent(slot);
  motion_[static_cast<std::size_t>(slot)] = SlotMotion{};
}

void NavCrowd::SetParams(int slot, const NavCrowdParams& params) {
  // Called for every agent every frame: most frames nothing changed.
  SlotMotion& m = motion_[static_cast<std::size_t>(slot)];
  const bool walking = Moving(slot);
  if (params == m.params && Avoiding(slot) == (walking && !m.straight)) return;
  m.params = params;
  const dtCrowdAgentParams p = ToDetour(params, walking, m.straight);
  crowd_->updateAgentParameters(slot, &p);
}

void NavCrowd::SetWalking(int slot, bool walking) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  ag.params.updateFlags = FlagsFor(walking, motion_[static_cast<std::size_t>(slot)].straight);
  ag.params.collisionQueryRange =
      walking ? WalkingQueryRange(ag.params.radius) : StandingQueryRange(ag.params.radius);
}

void NavCrowd::Teleport(int slot, const NavPoint& at) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  const bool hadTarget = HasTarget(ag);
  const dtPolyRef targetRef = ag.targetRef;
  std::array<float, 3> targetPos{ag.targetPos[0], ag.targetPos[1], ag.targetPos[2]};
  const auto ref = static_cast<dtPolyRef>(at.poly);
  ag.corridor.reset(ref, &at.position.x);
  ag.boundary.reset();
  ag.partial = false;
  ag.topologyOptTime = 0.0f;
  ag.targetReplanTime = 0.0f;
  ag.nneis = 0;
  ag.ncorners = 0;
  ClearMotion(ag);
  dtVcopy(ag.npos, &at.position.x);
  Wake(slot);
  motion_[static_cast<std::size_t>(slot)].placed = true;
  motion_[static_cast<std::size_t>(slot)].straight = false;
  if (hadTarget && targetRef != 0) {
    SetWalking(slot, crowd_->requestMoveTarget(slot, targetRef, targetPos.data()));
  } else {
    crowd_->resetMoveTarget(slot);
    SetWalking(slot, false);
  }
}

Vec3 NavCrowd::MoveBy(int slot, const Vec3& offset) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  const Vec3 from(ag.npos[0], ag.npos[1], ag.npos[2]);
  const Vec3 to = from + offset;
  if (ag.corridor.movePosition(&to.x, &mesh_.Query(), &mesh_.Filter())) {
    dtVcopy(ag.npos, ag.corridor.getPos());
    // The neighbourhood walls were collected around the old place. Only avoidance reads
    // them: one moved by hand every frame while standing needs none.
    if (Avoiding(slot)) ag.boundary.reset();
  }
  Wake(slot);
  return Vec3(ag.npos[0], ag.npos[1], ag.npos[2]);
}

bool NavCrowd::RequestMove(int slot, const NavPoint& target) {
  Wake(slot);
  motion_[static_cast<std::size_t>(slot)].straight = false;
  const bool requested =
      crowd_->requestMoveTarget(slot, static_cast<dtPolyRef>(target.poly), &target.position.x);
  SetWalking(slot, Moving(slot));
  return requested;
}

void NavCrowd::WalkStraight(int slot) {
  SlotMotion& m = motion_[static_cast<std::size_t>(slot)];
  if (m.straight) return;
  m.straight = true;
  SetWalking(slot, Moving(slot));
}

void NavCrowd::Stop(int slot) {
  motion_[static_cast<std::size_t>(slot)].straight = false;
  crowd_->resetMoveTarget(slot);
  SetWalking(slot, false);
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  ag.ncorners = 0;
  ClearMotion(ag);
}

bool NavCrowd::Moving(int slot) const {
  return HasTarget(*crowd_->getAgent(slot));
}

bool NavCrowd::Avoiding(int slot) const {
  return (crowd_->getAgent(slot)->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
}

bool NavCrowd::Resting(int slot) const {
  return motion_[static_cast<std::size_t>(slot)].resting;
}

bool NavCrowd::TargetFailed(int slot) const {
  return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::Following(int slot) const {
  return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavCrowd::CornerDistance NavCrowd::DistanceAlongCorners(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  if (ag.ncorners == 0) return CornerDistance{dtVdist(ag.npos, ag.corridor.getTarget()), true};
  CornerDistance out;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    const float* p = &ag.cornerVerts[i * 3];
    out.distance += dtVdist(prev, p);
    prev = p;
  }
  out.reachesEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  return out;
}

int NavCrowd::NeighbourCount(int slot) const {
  return crowd_->getAgent(slot)->nneis;
}

int NavCrowd::Neighbour(int slot, int i) const {
  return crowd_->getAgent(slot)->neis[i].idx;
}

Vec3 NavCrowd::Position(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  return Vec3(ag.npos[0], ag.npos[1], ag.npos[2]);
}

NavPoint NavCrowd::Point(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  return NavPoint{ag.corridor.getFirstPoly(), Vec3(ag.npos[0], ag.npos[1], ag.npos[2])};
}

Vec3 NavCrowd::Velocity(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  return Vec3(ag.vel[0], ag.vel[1], ag.vel[2]);
}

float NavCrowd::RemainingDistance(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  const dtPathCorridor& c = ag.corridor;
  if (c.getPathCount() == 0) return 0.0f;
  std::array<float, kNavMaxCorners * 3> corners{};
  int count = 0;
  const int polys = std::min(c.getPathCount(), kNavMaxPathPolys);
  if (dtStatusFailed(mesh_.Query().findStraightPath(ag.npos, c.getTarget(), c.getPath(), polys,
                                                    corners.data(), nullptr, nullptr, &count,
                                                    kNavMaxCorners)) ||
      count == 0) {
    return dtVdist(ag.npos, c.getTarget());
  }
  float total = 0.0f;
  const float* prev = ag.npos;
  for (int i = 0; i < count; ++i) {
    const float* p = &corners[static_cast<std::size_t>(i) * 3];
    total += dtVdist(prev, p);
    prev = p;
  }
  return total;
}

void NavCrowd::Update(float dt) {
  if (Settle(dt) > 0) crowd_->update(dt, nullptr);
}

// Detour skips every part of its step for an agent in the invalid state but still files it
// in its proximity grid, so that the others find it, steer around it and collide with it:
// that is what an agent at rest is. A queue or a full dining room standing still then costs
// next to nothing, where each of them would look for neighbours, resolve collisions and
// move along its corridor every step.
int NavCrowd::Settle(float dt) {
  const auto used = static_cast<std::size_t>(slotsUsed_);
  for (std::size_t i = 0; i < used; ++i) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(static_cast<int>(i));
    SlotMotion& m = motion_[i];
    m.near = false;
    m.moving = ag.active && !m.resting &&
               (HasTarget(ag) || dtVlenSqr(ag.vel) > kStillSqr ||
                dtVdist2DSqr(ag.npos, &m.settledAt.x) > kStillSqr);
    // The one clock Detour keeps for every agent in its step, kept for those at rest too.
    if (ag.active && m.resting) ag.targetReplanTime += dt;
  }
  // Anyone awake wakes those at rest it touches, a mover those it may touch in the step;
  // either one's neighbours will do, as an agent put somewhere by hand has none yet.
  for (std::size_t i = 0; i < used; ++i) {
    const dtCrowdAgent& from = *crowd_->getAgent(static_cast<int>(i));
    SlotMotion& self = motion_[i];
    if (!from.active || self.resting) continue;
    const auto reach = [&](int other) {
      SlotMotion& m = motion_[static_cast<std::size_t>(other)];
      const dtCrowdAgent& ag = *crowd_->getAgent(other);
      if (other == static_cast<int>(i) || !ag.active) return;
      if (Within(from, ag, Reach(from, self.moving, ag, dt))) {
        if (m.resting) Wake(other);
        m.near = true;
      }
    };
    if (self.placed) {
      // Put down by hand: its neighbours are found in the coming step, too late for this.
      for (std::size_t j = 0; j < used; ++j) reach(static_cast<int>(j));
      self.placed = false;
    } else {
      for (int n = 0; n < from.nneis; ++n) reach(from.neis[n].idx);
    }
  }
  // The still ones that nothing touches or may touch go to rest.
  int awake = 0;
  for (std::size_t i = 0; i < used; ++i) {
    SlotMotion& m = motion_[i];
    const dtCrowdAgent& ag = *crowd_->getAgent(static_cast<int>(i));
    if (!ag.active) continue;
    dtVcopy(&m.settledAt.x, ag.npos);
    if (m.resting) continue;
    bool quiet = !m.moving && !m.near;
    for (int n = 0; quiet && n < ag.nneis; ++n) {
      const int other = ag.neis[n].idx;
      const dtCrowdAgent& near = *crowd_->getAgent(other);
      quiet =
          !Within(near, ag, Reach(near, motion_[static_cast<std::size_t>(other)].moving, ag, dt));
    }
    if (quiet) {
      Rest(static_cast<int>(i));
    } else {
      ++awake;
    }
  }
  return awake;
}

void NavCrowd::Wake(int slot) {
  crowd_->getEditableAgent(slot)->state = DT_CROWDAGENT_STATE_WALKING;
  motion_[static_cast<std::size_t>(slot)].resting = false;
}

void NavCrowd::Rest(int slot) {
  crowd_->getEditableAgent(slot)->state = DT_CROWDAGENT_STATE_INVALID;
  motion_[static_cast<std::size_t>(slot)].resting = true;
}

}  // namespace engine
