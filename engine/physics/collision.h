#pragma once

#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace engine {

class BoxCollider;
class GameObject;
class Rigidbody;

// What a component learns when its object starts touching another: always about the
// other side of the contact.
struct Collision {
  Handle<GameObject> gameObject;  // the other object (the one holding its collider)
  Handle<BoxCollider> collider;   // the other collider
  Handle<Rigidbody> rigidbody;    // the other side's body; empty when it has none
  // The other body's velocity as it arrived, before the contact stopped it (zero without
  // a body), and the other's velocity relative to this side.
  Vec3 velocity{0.0f};
  Vec3 relativeVelocity{0.0f};
  Vec3 point{0.0f};   // a point of the touching region
  Vec3 normal{0.0f};  // unit, pointing from the other side toward this one
};

}  // namespace engine
