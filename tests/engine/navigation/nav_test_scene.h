/*
 * Gives navigation tests a world of their own, filled by helpers that create an object, add one
 * component and set its fields. The returned references point into that world, so they last no
 * longer than the scene or the object's destruction. Time passes only through Frames, in fixed
 * steps, so results do not hang on the machine's speed.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"
#include "engine/world/world.h"

namespace engine::nav_testing {

// A code-built world on the virtual clock with helpers to lay out floors, obstacles and
// agents.
struct NavScene {
  static constexpr float kFrame = 1.0f / 60.0f;

  NavScene() : world(std::make_unique<World>()) {}

  NavigationWorld& Nav() const { return world->Navigation(); }

  GameObject& Floor(const Vec3& center, const Vec3& size) {
    GameObject& o = world->CreateObject("floor");
    auto& f = o.AddComponent<NavMeshFloor>();
    f.center = center;
    f.size = size;
    return o;
  }
  // A 20 x 20 floor whose top is at y = 0.
  GameObject& Ground() { return Floor(Vec3(0, -0.05f, 0), Vec3(20, 0.1f, 20)); }
  GameObject& Obstacle(const Vec3& center, const Vec3& size) {
    GameObject& o = world->CreateObject("obstacle");
    auto& ob = o.AddComponent<NavMeshObstacle>();
    ob.center = center;
    ob.size = size;
    return o;
  }
  // The object is placed before the agent component is added, so the component starts out at the
  // wanted position.
  NavAgent& Agent(const Vec3& position, float stoppingDistance = 0.0f) {
    GameObject& o = world->CreateObject("agent" + std::to_string(++madeAgents));
    o.Tf().SetPosition(position);
    auto& a = o.AddComponent<NavAgent>();
    a.stoppingDistance = stoppingDistance;
    return a;
  }
  // Sixty frames make one second of world time at a time scale of 1.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }

  std::unique_ptr<World> world;
  int madeAgents = 0;
};

// Distance on the ground plane: height is left out, so an agent's small offset from the floor does
// not count.
inline float Flat(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace engine::nav_testing
