#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/objects/box_stamp.h"
#include "engine/objects/tracked.h"
#include "engine/time/time.h"

namespace engine {

class NavAgent;
class NavCrowd;
class NavMeshFloor;
class NavMeshObstacle;
class NavMeshSurface;

// The world's navigation: the mesh built from its floors and obstacles and the crowd of
// its agents. The world steps it once a frame after the updates and task continuations.
class NavigationWorld {
 public:
  // No crowd step is longer than this much scaled time, so that agents stay on their
  // paths at high time scales; a long frame is cut into at most kMaxSubsteps steps.
  static constexpr float kMaxStepSeconds = 1.0f / 30.0f;
  static constexpr int kMaxSubsteps = 16;
  static constexpr int kInitialCrowdCapacity = 128;
  // An agent with a stopping distance of 0 arrives this close to its destination.
  static constexpr float kArrivalEpsilon = 0.05f;
  // How far from the mesh a warp, a destination or an enabled agent may be.
  static constexpr float kPlaceHorizontal = 2.0f;
  static constexpr float kPlaceVertical = 4.0f;
  static constexpr float kDestinationHorizontal = 6.0f;
  // Two destinations nearer than this (squared) are the same one.
  static constexpr float kSameTargetSqr = 1e-8f;

  explicit NavigationWorld(const FrameTime& time);
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // One frame: rebuild if the floors or obstacles changed, join waiting agents, follow
  // objects moved by code, step the crowd by `dt` scaled seconds and move the objects.
  void Step(float dt);

  // The mesh, rebuilt first when its floors or obstacles changed (at most once a
  // frame); null while there is no walkable floor.
  const NavMesh* Mesh();
  // The mesh point nearest to `position` within `maxDistance`.
  std::optional<Vec3> SamplePosition(const Vec3& position, float maxDistance);
  // Path length between the mesh points nearest to two positions; none if unconnected.
  std::optional<float> PathDistance(const Vec3& from, const Vec3& to);
  // Why the last build made no mesh ("" after a good build).
  const std::string& BuildError() const { return buildError_; }
  int BuildCount() const { return buildCount_; }
  std::size_t AgentCount() const { return agents_.size(); }
  // Agents that steer around others now: those walking to a destination.
  std::size_t AvoidingAgentCount() const;
  // Agents that stand with nobody moving near them and sit out the crowd's steps.
  std::size_t RestingAgentCount() const;
  int CrowdCapacity() const;

 private:
  friend class NavAgent;
  friend class NavMeshFloor;
  friend class NavMeshObstacle;
  friend class NavMeshSurface;

  void Register(NavMeshFloor& floor);
  void Unregister(NavMeshFloor& floor);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  void Register(NavMeshSurface& surface);
  void Unregister(NavMeshSurface& surface);

  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  bool Warp(NavAgent& agent, const Vec3& position);
  bool SetDestination(NavAgent& agent, const Vec3& target);
  // Asks the crowd for a path to `target` (or arrives at once when already there).
  bool RequestDestination(NavAgent& agent, const Vec3& target);
  void Move(NavAgent& agent, const Vec3& offset);
  void ResetPath(NavAgent& agent);
  Vec3 Velocity(const NavAgent& agent) const;
  float RemainingDistance(const NavAgent& agent) const;

  // Agents in the crowd for which `test` holds.
  std::size_t CountAgents(bool (NavCrowd::*test)(int) const) const;
  NavMeshInput GatherInput();
  // Whether a floor, an obstacle or the settings may differ from what the mesh was built
  // from: their stamps, read without a transform or an allocation.
  bool InputMayHaveChanged() const;
  void TakeStamps();
  void RebuildIfDirty();
  void Rebuild();
  // Re-creates the crowd (new mesh, more room or a wider agent) and places every agent
  // again where its object stands.
  void RecreateCrowd(int capacity, float maxRadius);
  bool TryPlace(NavAgent& agent, const Vec3& position);
  void RemoveFromCrowd(NavAgent& agent);
  void Arrive(NavAgent& agent);
  // Another agent bound for the same destination stands still nearer to it and touches
  // this one: the place is taken, and this one waits behind as people do at the end of a
  // line, instead of pressing on for a spot it can never reach.
  bool WaitsBehind(const NavAgent& agent) const;
  void CheckArrivals();
  void SyncParams();
  void FollowCodeMoves();
  void WriteTransforms();
  void WriteTransform(NavAgent& agent, const Vec3& position);
  void Prune();

  const FrameTime& time_;
  std::vector<Handle<NavMeshFloor>> floors_;
  std::vector<Handle<NavMeshObstacle>> obstacles_;
  std::vector<Handle<NavMeshSurface>> surfaces_;
  std::vector<Handle<NavAgent>> agents_;
  std::vector<Handle<NavAgent>> slots_;  // crowd slot -> agent
  std::size_t slotsUsed_ = 0;            // slots at and past this were never handed out

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;  // declared after the mesh: it dies first
  NavMeshInput builtFrom_;
  std::vector<BoxStamp> builtStamps_;  // floors, then obstacles
  bool dirty_ = false;
  std::int64_t builtFrame_ = -1;
  int buildCount_ = 0;
  std::string buildError_;
};

}  // namespace engine
