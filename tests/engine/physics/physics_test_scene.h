/*
 * Gives physics tests a world they can fill with boxes and step in fixed frames. Box makes an
 * object that already carries a collider, Body turns such an object into a moving one, and RunFor
 * then drives the whole world, so collision handlers run inside it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace engine::physics_testing {

// Remembers every collision its object is told about.
class CollisionRecorder : public Component {
 public:
  std::vector<Collision> received;

 protected:
  void OnCollision(const Collision& collision) override { received.push_back(collision); }
};

// A world and a few helpers to put boxes into it.
class PhysicsScene {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  World world;

  PhysicsWorld& Physics() { return world.Physics(); }

  GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                  int layer = 0) {
    GameObject& object = world.CreateObject(name);
    object.SetLayer(layer);
    object.Tf().SetPosition(position);
    object.AddComponent<BoxCollider>().size = size;
    return object;
  }

  Rigidbody& Body(GameObject& object, bool kinematic = false) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    return body;
  }

  void RunFor(float seconds) {
    // Rounds to the nearest frame, since the quotient may land just under a whole number: 0.1 s
    // must give 6 frames, where truncation alone could give 5.
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
};

}  // namespace engine::physics_testing
