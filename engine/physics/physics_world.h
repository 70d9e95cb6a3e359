#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class BoxCollider;
class Rigidbody;
struct Collision;

// Colliders, ray casts and the minimal rigid bodies of the world. Not a general physics
// engine: boxes stay world-aligned for contacts, bodies slide and rest but do not spin
// from contacts, and the floor is a plane that only rigid bodies feel (ray casts do not
// hit it).
class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Moves rigid bodies by `dt` seconds of scaled time and reports their new contacts.
  void Step(float dt);

  const Vec3& Gravity() const { return gravity_; }
  void SetGravity(const Vec3& g) { gravity_ = g; }
  // Height of the ground plane; none lets bodies fall for ever.
  std::optional<float> GroundHeight() const { return groundHeight_; }
  void SetGroundHeight(std::optional<float> height) { groundHeight_ = height; }

  // The nearest collider hit within `maxDistance`. Colliders the ray starts inside are
  // not hit, so a sensor inside its own vehicle sees what is in front of it.
  std::optional<RaycastHit> Raycast(const Ray& ray,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::kCollide) const;
  // Every collider hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::kCollide) const;
  // Colliders whose world bounds meet `box` (touching counts), in registration order.
  std::vector<BoxCollider*> OverlapBox(const Bounds& box, LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::kCollide) const;

  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;

 private:
  friend class BoxCollider;
  friend class Rigidbody;

  struct BodyState;
  struct Contact;
  using PairKey = std::pair<const void*, const void*>;

  void Register(BoxCollider& collider);
  void Unregister(BoxCollider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  void Integrate(Rigidbody& body, float dt) const;
  void ResolveGround(BodyState& state, float dt) const;
  void ResolveOverlaps(std::vector<BodyState>& states) const;
  std::vector<Contact> FindContacts(const std::vector<BodyState>& states) const;
  void Report(const std::vector<Contact>& contacts);
  static void Deliver(const Handle<BoxCollider>& target, const Handle<Rigidbody>& targetBody,
                      const Collision& collision);
  bool Queryable(const BoxCollider& collider, LayerMask layerMask, QueryTriggers triggers) const;

  std::vector<Handle<BoxCollider>> colliders_;
  std::vector<Handle<Rigidbody>> bodies_;
  std::set<PairKey> touching_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::optional<float> groundHeight_{0.0f};
};

}  // namespace engine
