/*
 * Keeps one navigation mesh and one crowd in step with the registered components, and moves agents
 * over them. Step drops dead handles, rebuilds the mesh if its input changed, takes in moves made
 * by code and new agent parameters, advances the crowd in substeps and writes positions back to
 * the transforms. An agent's crowdSlot_ indexes both the crowd and slots_, and recreating the
 * crowd hands out new slots. Mesh queries, Warp, SetDestination and Move first rebuild a dirty
 * mesh, at most once a frame.
 */
#include "engine/navigation/navigation_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"

namespace engine {
namespace {

// How far a transform may be from the position last written to it before FollowCodeMoves takes it
// as moved by other code.
constexpr float kCodeMoveTolerance = 1e-4f;
// An agent stands right behind another while their centres are at most this many times
// the sum of their radii apart: walkers keep about that much room from those standing.
constexpr float kBehindReach = 1.5f;
// Lower bound for the largest radius a crowd is created for, so agents up to this size never force
// a new crowd.
constexpr float kMinCrowdRadius = 1.0f;
// A destination further than this (squared, on the floor plane) from its mesh point is off
// the mesh: by a wall or an obstacle, where avoidance would hold the walker short of it.
constexpr float kOffMeshSqr = 1e-4f;
// Within this many radii of such a destination a walker goes straight for it.
constexpr float kStraightRadii = 1.0f;

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T& item) {
  const Handle<T> h(item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

// Tells whether anything was erased, so that unregistering an unknown item does not mark the mesh
// dirty.
template <class T>
bool RemoveItem(std::vector<Handle<T>>& list, T& item) {
  const Handle<T> h(item);
  const auto before = list.size();
  std::erase(list, h);
  return list.size() != before;
}

template <class T>
bool PruneDead(std::vector<Handle<T>>& list) {
  const auto before = list.size();
  std::erase_if(list, [](const Handle<T>& h) { return !h.Alive(); });
  return list.size() != before;
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

NavCrowdParams ParamsOf(const NavAgent& a) {
  return NavCrowdParams{a.radius, a.height, a.speed, a.acceleration};
}

// A stopping distance of zero still leaves a small radius to arrive in, since a walker rarely
// lands exactly on a point.
float ArrivalRadius(const NavAgent& a) {
  return std::max(a.stoppingDistance, NavigationWorld::kArrivalEpsilon);
}

// Doubles from the larger of `atLeast` and the initial capacity until `count` fits: starting at
// 64, a count of 130 gives 128, then 256. The start must be positive or the loop would not end.
int RoomFor(std::size_t count, int atLeast) {
  int capacity = std::max(atLeast, NavigationWorld::kInitialCrowdCapacity);
  while (static_cast<std::size_t>(capacity) < count) capacity *= 2;
  return capacity;
}

}  // namespace

NavigationWorld::NavigationWorld(const FrameTime& time) : time_(time) {}

NavigationWorld::~NavigationWorld() {
  // The crowd was created on *mesh_, so it has to go first.
  crowd_.reset();
  mesh_.reset();
}

std::size_t NavigationWorld::CountAgents(bool (NavCrowd::*test)(int) const) const {
  if (!crowd_) return 0;
  return static_cast<std::size_t>(std::count_if(agents_.begin(), agents_.end(), [&](const auto& h) {
    const NavAgent* a = h.Get();
    return a != nullptr && a->crowdSlot_ >= 0 && (crowd_.get()->*test)(a->crowdSlot_);
  }));
}

std::size_t NavigationWorld::AvoidingAgentCount() const {
  return CountAgents(&NavCrowd::Avoiding);
}

std::size_t NavigationWorld::RestingAgentCount() const {
  return CountAgents(&NavCrowd::Resting);
}

int NavigationWorld::CrowdCapacity() const {
  return crowd_ ? crowd_->Capacity() : 0;
}

// ---------------------------------------------------------------------------------------
// Floors, obstacles and settings

void NavigationWorld::Register(NavMeshFloor& floor) {
  AddUnique(floors_, floor);
  // Set even when the floor was already listed; the rebuild itself still waits for RebuildIfDirty.
  dirty_ = true;
}
void NavigationWorld::Unregister(NavMeshFloor& floor) {
  dirty_ |= RemoveItem(floors_, floor);
}
void NavigationWorld::Register(NavMeshObstacle& obstacle) {
  AddUnique(obstacles_, obstacle);
  dirty_ = true;
}
void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
  dirty_ |= RemoveItem(obstacles_, obstacle);
}
void NavigationWorld::Register(NavMeshSurface& surface) {
  AddUnique(surfaces_, surface);
  dirty_ = true;
}
void NavigationWorld::Unregister(NavMeshSurface& surface) {
  dirty_ |= RemoveItem(surfaces_, surface);
}

// Boxes come out in registration order, and the comparison with builtFrom_ depends on that order.
// Dead handles are skipped, and without a live surface the settings stay at their defaults.
NavMeshInput NavigationWorld::GatherInput() {
  NavMeshInput input;
  input.floors.reserve(floors_.size());
  for (const auto& f : floors_) {
    if (const NavMeshFloor* floor = f.Get()) input.floors.push_back(floor->WorldBounds());
  }
  input.obstacles.reserve(obstacles_.size());
  for (const auto& o : obstacles_) {
    if (const NavMeshObstacle* obstacle = o.Get())
      input.obstacles.push_back(obstacle->WorldBounds());
  }
  for (const auto& s : surfaces_) {
    if (const NavMeshSurface* surface = s.Get()) {
      input.settings = surface->Settings();
      break;
    }
  }
  return input;
}

// Cheap test ahead of GatherInput. It walks floors, then obstacles, in the order TakeStamps stored
// them; a change to one walk must be made to the other, or stamps of different boxes get compared.
bool NavigationWorld::InputMayHaveChanged() const {
  std::size_t next = 0;
  auto differs = [&](const auto* box) {
    return box != nullptr && (next >= builtStamps_.size() || box->Stamp() != builtStamps_[next++]);
  };
  for (const auto& f : floors_) {
    if (differs(f.Get())) return true;
  }
  for (const auto& o : obstacles_) {
    if (differs(o.Get())) return true;
  }
  // Stamps left over mean a box has gone: with three stored and two boxes still alive, `next`
  // stops at 2.
  if (next != builtStamps_.size()) return true;
  for (const auto& s : surfaces_) {
    if (const NavMeshSurface* surface = s.Get()) return surface->Settings() != builtFrom_.settings;
  }
  // With no live surface a new mesh would use the defaults, so a mesh built from other settings is
  // out of date.
  return builtFrom_.settings != NavMeshSettings{};
}

void NavigationWorld::TakeStamps() {
  builtStamps_.clear();
  for (const auto& f : floors_) {
    if (const NavMeshFloor* floor = f.Get()) builtStamps_.push_back(floor->Stamp());
  }
  for (const auto& o : obstacles_) {
    if (const NavMeshObstacle* obstacle = o.Get()) builtStamps_.push_back(obstacle->Stamp());
  }
}

const NavMesh* NavigationWorld::Mesh() {
  RebuildIfDirty();
  return mesh_.get();
}

std::optional<Vec3> NavigationWorld::SamplePosition(const Vec3& position, float maxDistance) {
  const NavMesh* mesh = Mesh();
  if (mesh == nullptr) return std::nullopt;
  return mesh->SamplePosition(position, maxDistance);
}

// Both ends are snapped to the mesh first. Nothing comes back without a mesh, when either end has
// no mesh near it, or when the two are not connected.
std::optional<float> NavigationWorld::PathDistance(const Vec3& from, const Vec3& to) {
  const NavMesh* mesh = Mesh();
  if (mesh == nullptr) return std::nullopt;
  const Vec3 extents(kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal);
  const auto a = mesh->Nearest(from, extents);
  const auto b = mesh->Nearest(to, extents);
  if (!a || !b) return std::nullopt;
  return mesh->PathDistance(*a, *b);
}

// A second change within the frame of a build stays pending: a floor registered in frame 10 after
// that frame's build waits for frame 11, and callers get the older mesh until then.
void NavigationWorld::RebuildIfDirty() {
  if (dirty_ && builtFrame_ != time_.frameCount) Rebuild();
}

void NavigationWorld::Rebuild() {
  // Has to come before dirty_ is cleared, because pruning a dead box sets it.
  Prune();
  NavMeshInput input = GatherInput();
  TakeStamps();
  dirty_ = false;
  builtFrame_ = time_.frameCount;
  // A new count also voids the missed targets that agents remember, so SetDestination searches the
  // new mesh for them.
  ++buildCount_;
  // Read before the crowd is dropped, so that the next one keeps the size it had grown to.
  const int capacity = crowd_ ? crowd_->Capacity() : kInitialCrowdCapacity;
  const float radius = crowd_ ? crowd_->MaxAgentRadius() : kMinCrowdRadius;
  for (auto& slot : slots_) {
    if (NavAgent* a = slot.Get()) a->crowdSlot_ = -1;
  }
  slots_.clear();
  crowd_.reset();
  mesh_.reset();
  const bool hasFloor = !input.floors.empty();
  if (hasFloor) mesh_ = NavMesh::Build(input, buildError_);
  // Kept even when the build fails, together with the stamps, so Step does not retry the same
  // input every frame.
  builtFrom_ = std::move(input);
  if (!mesh_) {
    // A world without floors is a normal state and is not logged; only a failed build is.
    if (!hasFloor) {
      buildError_ = "no navigation floor";
    } else {
      Log::Warning(fmt::format("Navigation mesh not built: {}", buildError_));
    }
    return;
  }
  buildError_.clear();
  RecreateCrowd(capacity, radius);
}

// ---------------------------------------------------------------------------------------
// The crowd

void NavigationWorld::RecreateCrowd(int capacity, float maxRadius) {
  // Detaches all agents, creates a crowd on the current mesh and places the agents again from
  // their transforms. Slots change and crowd_ may end up null, so callers must read both anew.
  for (auto& slot : slots_) {
    if (NavAgent* a = slot.Get()) a->crowdSlot_ = -1;
  }
  slots_.clear();
  crowd_.reset();
  if (!mesh_) return;
  // The radius covers the widest agent and the room exceeds the number of agents, so TryPlace in
  // the loop below never finds the crowd too small and calls back into this method.
  float radius = std::max(maxRadius, kMinCrowdRadius);
  for (const auto& h : agents_) {
    if (const NavAgent* a = h.Get()) radius = std::max(radius, a->radius);
  }
  const int room = RoomFor(agents_.size() + 1, capacity);
  crowd_ = std::make_unique<NavCrowd>(*mesh_, room, radius);
  if (!crowd_->Valid()) {
    crowd_.reset();
    Log::Error(fmt::format("Navigation crowd of {} agents could not be created", room));
    return;
  }
  // slots_ runs parallel to the crowd: entry i holds the agent in crowd slot i.
  slots_.assign(static_cast<std::size_t>(room), Handle<NavAgent>());
  slotsUsed_ = 0;
  for (const auto& h : agents_) {
    NavAgent* a = h.Get();
    if (a == nullptr || !TryPlace(*a, a->OwnerTf().Position())) continue;
    // Walk on towards the same point on the new mesh.
    if (a->hasPath_ && !RequestDestination(*a, a->requested_)) a->hasPath_ = false;
  }
}

// Snaps the agent to the nearest mesh point in the placement box, then adds it to the crowd or
// teleports it if it already has a slot. On success its transform is moved to that point. False
// means no crowd, a position that is not finite, no mesh nearby or no slot.
bool NavigationWorld::TryPlace(NavAgent& agent, const Vec3& position) {
  if (!crowd_ || !Finite(position)) return false;
  const auto point =
      mesh_->Nearest(position, Vec3(kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal));
  if (!point) return false;
  if (agent.crowdSlot_ < 0) {
    const auto used = static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s.Alive(); }));
    // A full crowd doubles its capacity, while an agent that is merely too wide keeps the capacity
    // and raises the radius limit.
    if (used >= crowd_->Capacity() || agent.radius > crowd_->MaxAgentRadius()) {
      RecreateCrowd(crowd_->Capacity() * (used >= crowd_->Capacity() ? 2 : 1),
                    std::max(agent.radius, crowd_->MaxAgentRadius()));
      if (!crowd_) return false;
    }
  }
  // Tested again because RecreateCrowd places the registered agents, this one included; adding it
  // once more would give it two slots.
  if (agent.crowdSlot_ < 0) {
    const int slot = crowd_->Add(*point, ParamsOf(agent));
    if (slot < 0) return false;
    agent.crowdSlot_ = slot;
    slots_[static_cast<std::size_t>(slot)] = Handle<NavAgent>(agent);
    // One past the highest slot handed out, which bounds the scan in Prune: slot 4 makes it at
    // least 5.
    slotsUsed_ = std::max(slotsUsed_, static_cast<std::size_t>(slot) + 1);
  } else {
    crowd_->Teleport(agent.crowdSlot_, *point);
  }
  WriteTransform(agent, point->position);
  return true;
}

void NavigationWorld::RemoveFromCrowd(NavAgent& agent) {
  if (agent.crowdSlot_ < 0) return;
  if (crowd_) {
    crowd_->Remove(agent.crowdSlot_);
    slots_[static_cast<std::size_t>(agent.crowdSlot_)].Reset();
  }
  agent.crowdSlot_ = -1;
}

void NavigationWorld::Prune() {
  if (PruneDead(floors_)) dirty_ = true;
  if (PruneDead(obstacles_)) dirty_ = true;
  if (PruneDead(surfaces_)) dirty_ = true;
  PruneDead(agents_);
  for (std::size_t i = 0; i < std::min(slotsUsed_, slots_.size()); ++i) {
    // An agent destroyed without leaving still holds its place in the crowd; freeing it keeps the
    // others from avoiding something that is gone.
    if (slots_[i].Assigned() && !slots_[i].Alive()) {
      if (crowd_) crowd_->Remove(static_cast<int>(i));
      slots_[i].Reset();
    }
  }
}

// ---------------------------------------------------------------------------------------
// Agents

void NavigationWorld::Join(NavAgent& agent) {
  AddUnique(agents_, agent);
  agent.crowdSlot_ = -1;
  agent.hasPath_ = false;
  agent.arrived_ = false;
  // Objects moved while the agent was off start from where they stand now. While the
  // mesh waits for a rebuild the next step places the agent.
  if (!dirty_) TryPlace(agent, agent.OwnerTf().Position());
}

void NavigationWorld::Leave(NavAgent& agent) {
  // Goes first, since it needs crowdSlot_ to free the crowd's slot and the entry in slots_.
  RemoveFromCrowd(agent);
  RemoveItem(agents_, agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
}

bool NavigationWorld::Warp(NavAgent& agent, const Vec3& position) {
  RebuildIfDirty();
  if (!TryPlace(agent, position)) return false;
  // TryPlace succeeded, so crowd_ is set and the slot valid. Stopping keeps the agent from walking
  // off towards its former target.
  crowd_->Stop(agent.crowdSlot_);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  return true;
}

// Meant to be cheap when called every frame with the same target: a known miss, a path under way
// and an arrival that still holds all return before any new request.
bool NavigationWorld::SetDestination(NavAgent& agent, const Vec3& target) {
  RebuildIfDirty();
  if (!Finite(target)) return false;
  if (agent.crowdSlot_ < 0 && !TryPlace(agent, agent.OwnerTf().Position())) return false;
  // A point with no mesh near it stays so until the mesh is rebuilt: a walker that asks for
  // it every frame would search the mesh in vain each time.
  if (agent.missedBuild_ == buildCount_ &&
      glm::dot(target - agent.missed_, target - agent.missed_) < kSameTargetSqr) {
    return false;
  }
  const NavPoint at = crowd_->Point(agent.crowdSlot_);
  // Compares with the point asked for, not the mesh point it was snapped to, which may lie well
  // away from it.
  const bool same = glm::dot(target - agent.requested_, target - agent.requested_) < kSameTargetSqr;
  if (same && agent.hasPath_) return true;
  // An arrived agent that was pushed out of its arrival radius, and has nobody to wait behind,
  // falls through and walks back.
  if (same && agent.arrived_ &&
      (glm::distance(at.position, agent.destination_) <= ArrivalRadius(agent) ||
       WaitsBehind(agent))) {
    return true;
  }
  return RequestDestination(agent, target);
}

// The agent must already hold a slot. Snaps the target to the mesh, then either arrives on the
// spot or asks the crowd for a path.
bool NavigationWorld::RequestDestination(NavAgent& agent, const Vec3& target) {
  const int slot = agent.crowdSlot_;
  const NavPoint at = crowd_->Point(slot);
  const auto point =
      mesh_->Nearest(target, Vec3(kDestinationHorizontal, kPlaceVertical, kDestinationHorizontal));
  if (!point) {
    // Only the miss is noted; requested_ and any path under way stay, so the agent keeps walking
    // to its earlier target.
    agent.missed_ = target;
    agent.missedBuild_ = buildCount_;
    return false;
  }
  agent.requested_ = target;
  agent.destination_ = point->position;
  // Height is left out. A sideways gap of 0.02 squares to 0.0004 and counts as off the mesh, one
  // of 0.005 squares to 0.000025 and does not.
  const Vec2 aside(target.x - point->position.x, target.z - point->position.z);
  agent.offMesh_ = glm::dot(aside, aside) > kOffMeshSqr;
  // Being near is not enough: with a large stopping distance the point could lie just behind a
  // wall, so the straight way there must be on the mesh too.
  if (glm::distance(at.position, point->position) <= ArrivalRadius(agent) &&
      mesh_->StraightWalkable(at, point->position)) {
    Arrive(agent);
    return true;
  }
  if (!crowd_->RequestMove(slot, *point)) return false;
  agent.hasPath_ = true;
  agent.arrived_ = false;
  return true;
}

void NavigationWorld::Move(NavAgent& agent, const Vec3& offset) {
  RebuildIfDirty();
  if (!Finite(offset)) return;
  if (agent.crowdSlot_ < 0 && !TryPlace(agent, agent.OwnerTf().Position())) return;
  // Written at once, which also updates lastPlaced_, so the next step does not take this for a
  // move by other code.
  WriteTransform(agent, crowd_->MoveBy(agent.crowdSlot_, offset));
}

void NavigationWorld::ResetPath(NavAgent& agent) {
  if (agent.crowdSlot_ >= 0 && crowd_) crowd_->Stop(agent.crowdSlot_);
  agent.hasPath_ = false;
  agent.arrived_ = false;
}

Vec3 NavigationWorld::Velocity(const NavAgent& agent) const {
  return agent.crowdSlot_ >= 0 && crowd_ ? crowd_->Velocity(agent.crowdSlot_) : Vec3{0.0f};
}

// Measured along the path once the crowd follows one; while the path is pending or after arrival
// it is the straight distance. Zero also stands for no slot or no path, so it does not prove
// arrival.
float NavigationWorld::RemainingDistance(const NavAgent& agent) const {
  if (agent.crowdSlot_ < 0 || !crowd_) return 0.0f;
  const Vec3 at = crowd_->Position(agent.crowdSlot_);
  if (agent.arrived_) return glm::distance(at, agent.destination_);
  if (!agent.hasPath_) return 0.0f;
  if (!crowd_->Following(agent.crowdSlot_)) return glm::distance(at, agent.destination_);
  return crowd_->RemainingDistance(agent.crowdSlot_);
}

// requested_ and destination_ are kept, as SetDestination and WaitsBehind still read them for an
// agent that has arrived.
void NavigationWorld::Arrive(NavAgent& agent) {
  crowd_->Stop(agent.crowdSlot_);
  agent.hasPath_ = false;
  agent.arrived_ = true;
}

// ---------------------------------------------------------------------------------------
// The frame step

void NavigationWorld::Step(float dt) {
  Prune();
  // A box that moved and came back, or a parent that moved along with its floor, needs no
  // new mesh: the gathered input decides, and only once a stamp has changed.
  if (!dirty_ && InputMayHaveChanged()) {
    if (GatherInput() != builtFrom_) {
      dirty_ = true;
    } else {
      // The boxes amount to the same input, so fresh stamps spare the next step another gathering.
      TakeStamps();
    }
  }
  RebuildIfDirty();
  if (!crowd_) return;
  FollowCodeMoves();
  SyncParams();
  // Placing agents or syncing their radii can recreate the crowd, and that can fail.
  if (!crowd_) return;
  if (dt > 0.0f && std::isfinite(dt)) {
    // If kMaxStepSeconds were 0.05, a dt of 0.12 would give 3 substeps of 0.04. Past kMaxSubsteps
    // the substeps grow longer instead, so the whole dt is still simulated.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(dt / kMaxStepSeconds)), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      crowd_->Update(h);
      // Checked after each substep, so an agent that arrives early in a long frame does not walk
      // on for the rest of it.
      CheckArrivals();
    }
  }
  WriteTransforms();
}

void NavigationWorld::FollowCodeMoves() {
  for (const auto& h : agents_) {
    NavAgent* a = h.Get();
    if (a == nullptr) continue;
    const Vec3 now = a->OwnerTf().Position();
    if (a->crowdSlot_ < 0) {
      TryPlace(*a, now);  // waiting for a mesh, or moved back near it
    } else if (glm::distance(now, a->lastPlaced_) > kCodeMoveTolerance && !TryPlace(*a, now)) {
      // Its transform stays where the code put it, and later steps try to place it again.
      RemoveFromCrowd(*a);  // carried off the mesh
      a->hasPath_ = false;
      a->arrived_ = false;
    }
    if (!crowd_) return;
  }
}

void NavigationWorld::SyncParams() {
  for (const auto& h : agents_) {
    NavAgent* a = h.Get();
    if (a == nullptr || a->crowdSlot_ < 0) continue;
    if (a->radius > crowd_->MaxAgentRadius()) {
      RecreateCrowd(crowd_->Capacity(), a->radius);
      if (!crowd_) return;
      // The new crowd was filled with current parameters, this agent's included.
      continue;
    }
    crowd_->SetParams(a->crowdSlot_, ParamsOf(*a));
  }
}

void NavigationWorld::CheckArrivals() {
  for (const auto& h : agents_) {
    NavAgent* a = h.Get();
    if (a == nullptr || a->crowdSlot_ < 0 || !a->hasPath_) continue;
    const int slot = a->crowdSlot_;
    // Both flags end up false, which tells a failed path from an arrival.
    if (crowd_->TargetFailed(slot)) {
      a->hasPath_ = false;
      continue;
    }
    if (!crowd_->Following(slot)) continue;
    const float radius = ArrivalRadius(*a);
    const NavCrowd::CornerDistance near = crowd_->DistanceAlongCorners(slot);
    if (a->offMesh_ && near.reachesEnd && near.distance <= a->radius * kStraightRadii) {
      crowd_->WalkStraight(slot);
    }
    // The distance along the known corners is a lower bound. With a radius of 0.5 and corners
    // reaching 3.0 without the end, the agent cannot have arrived, so the full path is measured
    // only when the bound is within the radius.
    const float left =
        near.reachesEnd || near.distance > radius ? near.distance : crowd_->RemainingDistance(slot);
    if (left <= radius || WaitsBehind(*a)) Arrive(*a);
  }
}

// Lets walkers sharing a destination settle around it instead of pushing for one point. Whoever
// stops here is marked as arrived and can hold the place for the next one behind, so the group
// fills up from the middle outwards.
bool NavigationWorld::WaitsBehind(const NavAgent& agent) const {
  const int slot = agent.crowdSlot_;
  const Vec3 here = crowd_->Position(slot);
  const Vec3 place = agent.destination_;
  const float mine = glm::dot(here - place, here - place);
  for (int i = 0; i < crowd_->NeighbourCount(slot); ++i) {
    const int other = crowd_->Neighbour(slot, i);
    const NavAgent* ahead = slots_[static_cast<std::size_t>(other)].Get();
    // Only one standing still holds a place: waiting behind one still walking can wall it off
    // from its place, as those behind press round it.
    if (ahead == nullptr || ahead == &agent || !ahead->arrived_) continue;
    const Vec3 theirPlace = ahead->destination_;
    if (glm::dot(theirPlace - place, theirPlace - place) >= kSameTargetSqr) continue;
    const Vec3 there = crowd_->Position(other);
    // Nearer to the place; of two as near, the older slot goes first.
    const float theirs = glm::dot(there - place, there - place);
    // Without the tie rule, two agents equally near could each count as behind the other.
    if (theirs > mine || (theirs == mine && other > slot)) continue;
    // Two agents of radius 0.5 give a reach of 1.5, compared as squares: at most 2.25.
    const float touch = (agent.radius + ahead->radius) * kBehindReach;
    if (glm::dot(there - here, there - here) <= touch * touch) return true;
  }
  return false;
}

void NavigationWorld::WriteTransforms() {
  for (const auto& h : agents_) {
    NavAgent* a = h.Get();
    if (a == nullptr || a->crowdSlot_ < 0) continue;
    // Those standing where they were put keep their transforms, and their children's
    // cached world transforms, as they are.
    const Vec3 position = crowd_->Position(a->crowdSlot_);
    if (position != a->lastPlaced_) WriteTransform(*a, position);
  }
}

void NavigationWorld::WriteTransform(NavAgent& agent, const Vec3& position) {
  Transform& tf = agent.OwnerTf();
  tf.SetPosition(position);
  // Read back rather than copied from `position`, so rounding inside the transform does not look
  // like a move by other code.
  agent.lastPlaced_ = tf.Position();
}

}  // namespace engine
