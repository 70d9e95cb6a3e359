/*
 * Lets navigation tests put floors, obstacles, agents and queue members into an empty world and
 * advance it frame by frame. Test classes inherit the fixture struct, so they call its helpers
 * directly. The world owns what the helpers return; a reference is good until its object is
 * destroyed.
 */
#pragma once

#include <memory>
#include <string>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"
#include "engine/world/world.h"
#include "modules/navigation/i_queueable.h"

namespace modules::navigation::testing {

// A queue member: the actor's transform and the agent on its object.
class TestWalker : public core::mvvm::KelBehaviour, public IQueueable {
 public:
  engine::Transform& Tf() const override { return OwnerTf(); }
  // Looked up on each call, so the agent may be added before or after the walker.
  engine::NavAgent* Agent() override { return Owner().GetComponent<engine::NavAgent>(); }
};

// A code-built world on the virtual clock.
struct NavigationWorldFixture {
  static constexpr float kFrame = 1.0f / 60.0f;

  NavigationWorldFixture() { world = std::make_unique<engine::World>(); }
  ~NavigationWorldFixture() { world.reset(); }

  engine::GameObject& Object(const std::string& name, const engine::Vec3& position) {
    engine::GameObject& o = world->CreateObject(name);
    // The position is set before a component is added, so an agent starts out where it is meant to
    // stand.
    o.Tf().SetPosition(position);
    return o;
  }
  engine::NavMeshFloor& Floor(const engine::Vec3& center, const engine::Vec3& size) {
    // The object sits at the origin, which makes `center` a world position.
    auto& f = Object("floor", engine::Vec3(0)).AddComponent<engine::NavMeshFloor>();
    f.center = center;
    f.size = size;
    return f;
  }
  // A floor whose top is at y = 0, `side` units square.
  engine::NavMeshFloor& Ground(float side = 20.0f) {
    // The centre lies half the 0.1 thickness below zero, which puts the top at 0. With the default
    // side the floor reaches from -10 to 10 in x and z.
    return Floor(engine::Vec3(0, -0.05f, 0), engine::Vec3(side, 0.1f, side));
  }
  engine::NavMeshObstacle& Obstacle(const engine::Vec3& center, const engine::Vec3& size) {
    auto& o = Object("obstacle", engine::Vec3(0)).AddComponent<engine::NavMeshObstacle>();
    o.center = center;
    o.size = size;
    return o;
  }
  engine::NavAgent& Agent(const engine::Vec3& position) {
    return Object("agent", position).AddComponent<engine::NavAgent>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }

  std::unique_ptr<engine::World> world;
};

}  // namespace modules::navigation::testing
