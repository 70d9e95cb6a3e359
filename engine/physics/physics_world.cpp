/*
 * Keeps the registry of colliders and rigid bodies, answers ray and box queries against
 * world-aligned bounds, and advances the bodies by one step. Step moves the bodies, pushes
 * overlapping boxes apart, settles bodies on the ground, then finds and reports contacts, each
 * stage reading the positions the one before it left. Per-step data lives in BodyState and
 * Contact; between steps only the registry and the set of touching pairs remain. Component
 * handlers run at the very end of a step, when nothing iterates the registry any more.
 */
#include "engine/physics/physics_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// Boxes this close count as touching, so a body resting on another keeps its contact
// from one step to the next.
constexpr float kContactTolerance = 1e-3f;
// How quickly a body on a support loses its sliding and spinning, per second.
constexpr float kSupportFriction = 5.0f;
// Below this speed a supported body stops.
constexpr float kRestSpeed = 0.02f;

// False as soon as one component is NaN or infinite.
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Live(const BoxCollider* c) {
  return c != nullptr && c->IsActiveAndEnabled();
}

// A depth of zero means no overlap, and the normal is then zero too, so check the depth before
// using the normal.
struct Penetration {
  float depth = 0.0f;
  Vec3 normal{0.0f};  // from b toward a
};

// The shallowest way out of `a` from `b`; depth 0 when they do not overlap.
Penetration Penetrate(const Bounds& a, const Bounds& b) {
  // Per axis, the length both boxes share. Zero or less on one axis is enough to keep them apart,
  // so mere touching is not penetration.
  const Vec3 overlap = glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min());
  Penetration p;
  if (overlap.x <= 0.0f || overlap.y <= 0.0f || overlap.z <= 0.0f) return p;
  int axis = 0;
  // The axis with the smallest overlap is the shortest way out: overlaps of (0.5, 0.1, 1.0) give
  // depth 0.1 along y. On a tie the earlier axis stays.
  if (overlap.y < overlap[axis]) axis = 1;
  if (overlap.z < overlap[axis]) axis = 2;
  p.depth = overlap[axis];
  // Pushes `a` to the side its centre already lies on; equal centres push it the positive way, so
  // the normal is never zero for a real overlap.
  p.normal[axis] = a.Center()[axis] >= b.Center()[axis] ? 1.0f : -1.0f;
  return p;
}

// Outward normal of the face of `b` nearest to `point` (a point on its surface).
Vec3 FaceNormal(const Bounds& b, const Vec3& point) {
  const Vec3 lo = b.Min();
  const Vec3 hi = b.Max();
  // Compares the point with all six face planes. For a box from 0 to 1 and the point (0, 0.5, 0.5)
  // the low x face is at distance 0, giving (-1, 0, 0). At an edge the first face tried wins.
  float best = std::numeric_limits<float>::infinity();
  Vec3 normal = kVec3Up;
  for (int axis = 0; axis < 3; ++axis) {
    const float toLo = std::abs(point[axis] - lo[axis]);
    const float toHi = std::abs(point[axis] - hi[axis]);
    if (toLo < best) {
      best = toLo;
      normal = Vec3(0.0f);
      normal[axis] = -1.0f;
    }
    if (toHi < best) {
      best = toHi;
      normal = Vec3(0.0f);
      normal[axis] = 1.0f;
    }
  }
  return normal;
}

// Takes away the part of `v` that moves into a surface with normal `n`.
Vec3 StopInto(const Vec3& v, const Vec3& n) {
  // Negative means moving into the surface. With v = (3, -4, 0) and n = (0, 1, 0) this is -4, and
  // the result is (3, 0, 0): sliding survives, and motion away from the surface is left alone. `n`
  // must be of unit length.
  const float into = glm::dot(v, n);
  return into < 0.0f ? v - n * into : v;
}

// Moves the whole object, so world bounds read before this call are out of date for the colliders
// it carries.
void MoveBy(Rigidbody& body, const Vec3& delta) {
  Transform& tf = body.OwnerTf();
  tf.SetPosition(tf.Position() + delta);
}

}  // namespace

// Scratch data for one body during one step. The raw collider pointers must not outlive the step's
// contact search, because handlers run after it.
struct PhysicsWorld::BodyState {
  Handle<Rigidbody> body;
  std::vector<BoxCollider*> colliders;  // its own solid colliders
  Vec3 arrivalVelocity{0.0f};           // before contacts changed it this step
  bool dynamic = false;
  bool supported = false;
};

// Holds handles rather than pointers, since a handler told of one contact may destroy objects that
// a later contact names.
struct PhysicsWorld::Contact {
  Handle<BoxCollider> a;
  Handle<BoxCollider> b;
  Handle<Rigidbody> bodyA;
  Handle<Rigidbody> bodyB;
  Vec3 velocityA{0.0f};
  Vec3 velocityB{0.0f};
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from b toward a
  PairKey key;
};

// ---------------------------------------------------------------------------------------
// Registry

void PhysicsWorld::Register(BoxCollider& collider) {
  // Registering twice has no effect. The order of this list is also the order of overlap results
  // and of hits at equal distance.
  const Handle<BoxCollider> h(collider);
  if (std::find(colliders_.begin(), colliders_.end(), h) == colliders_.end()) {
    colliders_.push_back(h);
  }
}

void PhysicsWorld::Unregister(BoxCollider& collider) {
  std::erase(colliders_, Handle<BoxCollider>(collider));
}

void PhysicsWorld::Register(Rigidbody& body) {
  const Handle<Rigidbody> h(body);
  if (std::find(bodies_.begin(), bodies_.end(), h) == bodies_.end()) bodies_.push_back(h);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  std::erase(bodies_, Handle<Rigidbody>(body));
}

std::size_t PhysicsWorld::ColliderCount() const {
  // Handles of destroyed colliders can linger until the next Step clears them, so only live ones
  // are counted.
  return static_cast<std::size_t>(
      std::count_if(colliders_.begin(), colliders_.end(), [](const auto& h) { return h.Alive(); }));
}

std::size_t PhysicsWorld::BodyCount() const {
  return static_cast<std::size_t>(
      std::count_if(bodies_.begin(), bodies_.end(), [](const auto& h) { return h.Alive(); }));
}

// ---------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Queryable(const BoxCollider& collider, LayerMask layerMask,
                             QueryTriggers triggers) const {
  if (!collider.IsActiveAndEnabled()) return false;
  if (triggers == QueryTriggers::kIgnore && collider.isTrigger) return false;
  return InMask(collider.Layer(), layerMask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 LayerMask layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  // The negated comparison also turns away a NaN distance, which a plain `< 0` test would let
  // through.
  if (ray.Direction() == kVec3Zero || !(maxDistance >= 0.0f) || !Finite(ray.Origin())) {
    return hits;
  }
  for (const auto& h : colliders_) {
    BoxCollider* c = h.Get();
    if (c == nullptr || !Queryable(*c, layerMask, triggers)) continue;
    const Bounds b = c->WorldBounds();
    if (b.Contains(ray.Origin())) continue;
    const std::optional<float> t = b.IntersectRay(ray);
    if (!t || *t > maxDistance) continue;
    RaycastHit hit;
    hit.collider = c;
    hit.distance = *t;
    hit.point = ray.GetPoint(*t);
    hit.normal = FaceNormal(b, hit.point);
    hits.push_back(hit);
  }
  // Stable, so hits at the same distance stay in registration order and results repeat from run to
  // run.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance;
  });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) const {
  // Builds and sorts the full list of hits, so a single cast costs as much as RaycastAll.
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<BoxCollider*> PhysicsWorld::OverlapBox(const Bounds& box, LayerMask layerMask,
                                                   QueryTriggers triggers) const {
  std::vector<BoxCollider*> out;
  for (const auto& h : colliders_) {
    BoxCollider* c = h.Get();
    if (c == nullptr || !Queryable(*c, layerMask, triggers)) continue;
    if (c->WorldBounds().Intersects(box)) out.push_back(c);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Simulation

void PhysicsWorld::Step(float dt) {
  // Dead handles are dropped before the check for a pause, so the registry is tidied even when
  // time stands still.
  std::erase_if(colliders_, [](const auto& h) { return !h.Alive(); });
  std::erase_if(bodies_, [](const auto& h) { return !h.Alive(); });
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;  // paused: contacts stay as they were
  // Without bodies there can be no contacts. Forgetting the old pairs lets them count as new if a
  // body appears later.
  if (bodies_.empty()) {
    touching_.clear();
    return;
  }

  std::vector<BodyState> states;
  states.reserve(bodies_.size());
  for (const auto& h : bodies_) {
    Rigidbody* body = h.Get();
    // A disabled body gets no state, so its colliders act below as fixed obstacles.
    if (body == nullptr || !body->IsActiveAndEnabled()) continue;
    BodyState state;
    state.body = h;
    state.dynamic = !body->isKinematic;
    if (state.dynamic) {
      Integrate(*body, dt);
      // Makes a body that turns kinematic later start measuring afresh, not from an old position.
      body->hasLastPosition_ = false;
    } else {
      const Vec3 position = body->OwnerTf().Position();
      // Moving from x = 2 to x = 5 in half a second gives a speed of 6. The first step has no
      // earlier position and gives zero instead of a huge jump.
      body->velocity_ = body->hasLastPosition_ ? (position - body->lastPosition_) / dt : kVec3Zero;
      body->lastPosition_ = position;
      body->hasLastPosition_ = true;
    }
    // Taken before the push-out below cancels speed, so a body that falls at 5 and is stopped
    // still reports 5 to what it hit.
    state.arrivalVelocity = body->velocity_;
    states.push_back(std::move(state));
  }
  // Done once all bodies have moved. Colliders whose body has no state, or that have none, join no
  // list but still block others.
  for (const auto& h : colliders_) {
    BoxCollider* c = h.Get();
    if (!Live(c) || c->isTrigger) continue;
    Rigidbody* owner = c->AttachedRigidbody();
    for (BodyState& state : states) {
      if (state.body.Get() == owner) state.colliders.push_back(c);
    }
  }

  // Overlaps come first because the ground stage needs their `supported` flags, and because the
  // floor then has the last word on height.
  ResolveOverlaps(states);
  for (BodyState& state : states) {
    if (state.dynamic) ResolveGround(state, dt);
  }
  Report(FindContacts(states));
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt) const {
  Vec3 v = body.velocity_;
  if (body.useGravity) v += gravity_ * dt;
  v += body.pendingAcceleration_ * dt;
  // Gathered forces are used up here, so a lasting push has to be added again before each step.
  body.pendingAcceleration_ = kVec3Zero;
  // Dividing keeps the factor between 0 and 1 however long the step, so drag slows a body but
  // never reverses it: drag 1 over half a second leaves two thirds of the speed.
  if (body.drag > 0.0f) v *= 1.0f / (1.0f + body.drag * dt);
  Vec3 w = body.angularVelocity_ + body.pendingAngularAcceleration_ * dt;
  body.pendingAngularAcceleration_ = kVec3Zero;
  if (body.angularDrag > 0.0f) w *= 1.0f / (1.0f + body.angularDrag * dt);
  // A bad force (NaN, infinity) must not send the prop to nowhere.
  if (!Finite(v)) v = kVec3Zero;
  if (!Finite(w)) w = kVec3Zero;
  body.velocity_ = v;
  body.angularVelocity_ = w;

  Transform& tf = body.OwnerTf();
  // Uses the velocity just updated, so gravity added in this step already moves the body.
  tf.SetPosition(tf.Position() + v * dt);
  const float turn = glm::length(w) * dt;
  // Skips the zero spin, which has no axis to normalize.
  if (turn > 0.0f) {
    // Multiplying from the left turns the body about world axes; the outer normalize keeps
    // rounding errors from building up in the rotation.
    tf.SetRotation(glm::normalize(glm::angleAxis(turn, glm::normalize(w)) * tf.Rotation()));
  }
}

void PhysicsWorld::ResolveOverlaps(std::vector<BodyState>& states) const {
  // Returns null for a collider without a body taking part in this step, which callers treat as
  // immovable.
  auto stateOf = [&states](const Rigidbody* body) -> BodyState* {
    for (BodyState& s : states) {
      if (s.body.Get() == body) return &s;
    }
    return nullptr;
  };
  for (BodyState& self : states) {
    if (!self.dynamic) continue;
    Rigidbody& body = *self.body;
    for (BoxCollider* own : self.colliders) {
      for (const auto& h : colliders_) {
        BoxCollider* other = h.Get();
        if (!Live(other) || other->isTrigger) continue;
        // A body's own boxes may overlap one another; without this test it would push itself
        // around.
        if (std::find(self.colliders.begin(), self.colliders.end(), other) !=
            self.colliders.end()) {
          continue;
        }
        // Bounds are read anew for each pair because earlier pushes may have moved either side.
        // This is a single pass, so a later push can bring back an overlap solved earlier.
        const Penetration p = Penetrate(own->WorldBounds(), other->WorldBounds());
        if (p.depth <= 0.0f) continue;
        BodyState* otherState = stateOf(other->AttachedRigidbody());
        // For a depth of 0.2, two dynamic bodies move 0.1 each, while against a fixed or kinematic
        // box the dynamic one moves the full 0.2.
        if (otherState != nullptr && otherState->dynamic) {
          // Two loose bodies share the way out.
          MoveBy(body, p.normal * (p.depth * 0.5f));
          MoveBy(*otherState->body, -p.normal * (p.depth * 0.5f));
          otherState->body->velocity_ = StopInto(otherState->body->velocity_, -p.normal);
          // The normal lies along one axis, so its y is -1, 0 or 1; here -1 means the other body
          // is the one on top.
          if (-p.normal.y > 0.5f) otherState->supported = true;
        } else {
          MoveBy(body, p.normal * p.depth);
        }
        body.velocity_ = StopInto(body.velocity_, p.normal);
        if (p.normal.y > 0.5f) self.supported = true;
      }
    }
  }
}

void PhysicsWorld::ResolveGround(BodyState& state, float dt) const {
  Rigidbody& body = *state.body;
  bool onGround = false;
  if (groundHeight_) {
    // A body without solid colliders rests on its object's position.
    float lowest = body.OwnerTf().Position().y;
    if (!state.colliders.empty()) {
      lowest = std::numeric_limits<float>::infinity();
      for (const BoxCollider* c : state.colliders)
        lowest = std::min(lowest, c->WorldBounds().Min().y);
    }
    // The tolerance keeps a body hovering by a hair grounded, but only one truly below the plane
    // is lifted: at -0.25 under a ground of 0 it rises by 0.25.
    if (lowest <= *groundHeight_ + kContactTolerance) {
      onGround = true;
      if (lowest < *groundHeight_) MoveBy(body, kVec3Up * (*groundHeight_ - lowest));
      body.velocity_ = StopInto(body.velocity_, kVec3Up);
    }
  }
  // Standing on another box counts as grounded too, even with no ground plane set.
  body.grounded_ = onGround || state.supported;
  if (!body.grounded_) return;
  // A step of 0.1 s keeps half the speed. From 0.2 s on the factor would reach zero or below, and
  // the clamp stops the body instead of sending it backwards.
  const float keep = std::max(0.0f, 1.0f - kSupportFriction * dt);
  // Vertical speed is left out, so friction does not weaken a launch off the support.
  body.velocity_.x *= keep;
  body.velocity_.z *= keep;
  body.angularVelocity_ *= keep;
  if (glm::length(body.velocity_) < kRestSpeed) body.velocity_ = kVec3Zero;
  if (glm::length(body.angularVelocity_) < kRestSpeed) body.angularVelocity_ = kVec3Zero;
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::FindContacts(
    const std::vector<BodyState>& states) const {
  std::vector<Contact> contacts;
  // Two bodies that touch would each find the pair from their own side; this set lets it through
  // once.
  std::set<PairKey> seen;
  auto velocityOf = [&states](Rigidbody* body) {
    if (body == nullptr) return kVec3Zero;
    for (const BodyState& s : states) {
      if (s.body.Get() == body) return s.arrivalVelocity;
    }
    // A body without a state was not stepped, so its stored velocity is the best there is.
    return body->Velocity();
  };
  for (const BodyState& self : states) {
    for (BoxCollider* own : self.colliders) {
      Bounds mine = own->WorldBounds();
      // After push-out, boxes merely touch. Widening one of them keeps a resting pair in contact
      // despite rounding, so it is not reported as new again and again.
      mine.Expand(2.0f * kContactTolerance);
      for (const auto& h : colliders_) {
        BoxCollider* other = h.Get();
        if (!Live(other) || other->isTrigger || other == own) continue;
        Rigidbody* otherBody = other->AttachedRigidbody();
        if (otherBody == self.body.Get()) continue;
        const Bounds theirs = other->WorldBounds();
        if (!mine.Intersects(theirs)) continue;
        const void* x = Handle<BoxCollider>(own).Identity();
        const void* y = h.Identity();
        // Ordering the two identities gives the same key whichever side finds the pair, in this
        // step and the next.
        const PairKey key = x < y ? PairKey{x, y} : PairKey{y, x};
        if (!seen.insert(key).second) continue;
        Contact c;
        c.a = Handle<BoxCollider>(own);
        c.b = h;
        c.bodyA = self.body;
        c.bodyB = Handle<Rigidbody>(otherBody);
        c.velocityA = self.arrivalVelocity;
        c.velocityB = velocityOf(otherBody);
        const Bounds region = Bounds::FromMinMax(glm::max(mine.Min(), theirs.Min()),
                                                 glm::min(mine.Max(), theirs.Max()));
        c.point = region.Center();
        Penetration p = Penetrate(mine, theirs);
        // Boxes that only touch have no depth to take a direction from, so up stands in and the
        // normal stays of unit length.
        c.normal = p.depth > 0.0f ? p.normal : kVec3Up;
        c.key = key;
        contacts.push_back(std::move(c));
      }
    }
  }
  return contacts;
}

// Hands `collision` to every live component of the collider's object, and of its body's
// object when the body sits higher up.
void PhysicsWorld::Deliver(const Handle<BoxCollider>& target, const Handle<Rigidbody>& targetBody,
                           const Collision& collision) {
  // A handler may add or remove components, so the receivers are listed in full before the first
  // call.
  std::vector<Handle<Component>> receivers;
  auto gather = [&receivers](const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      receivers.emplace_back(&object.ComponentAt(i));
    }
  };
  if (BoxCollider* c = target.Get()) gather(c->Owner());
  // Avoids telling the same object twice when body and collider share it. If the collider is gone,
  // nobody is told.
  if (Rigidbody* body = targetBody.Get();
      body != nullptr && target.Alive() && &body->Owner() != &target->Owner()) {
    gather(body->Owner());
  }
  for (const auto& h : receivers) {
    Component* component = h.Get();
    // Checked right before each call, as an earlier handler may have destroyed or disabled this
    // one.
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    // One failing handler is logged and the remaining receivers still hear of the contact.
    try {
      component->OnCollision(collision);
    } catch (const std::exception& e) {
      Log::Error(
          fmt::format("{}.OnCollision raised an exception: {}", component->TypeName(), e.what()),
          component->Owner().Path());
    }
  }
}

void PhysicsWorld::Report(const std::vector<Contact>& contacts) {
  std::set<PairKey> now;
  std::vector<const Contact*> fresh;
  for (const Contact& c : contacts) {
    now.insert(c.key);
    if (!touching_.contains(c.key)) fresh.push_back(&c);
  }
  // Replacing the whole set forgets pairs that came apart, so they are reported again when they
  // next meet. It happens before any handler runs.
  touching_ = std::move(now);

  for (const Contact* c : fresh) {
    auto describe = [](const Contact& k, bool aboutB) {
      Collision out;
      const Handle<BoxCollider>& other = aboutB ? k.b : k.a;
      out.collider = other;
      // The second side is described after the first side's handlers ran; if they destroyed this
      // collider, the object stays empty.
      if (BoxCollider* oc = other.Get()) out.gameObject = Handle<GameObject>(&oc->Owner());
      out.rigidbody = aboutB ? k.bodyB : k.bodyA;
      const Vec3 otherVelocity = aboutB ? k.velocityB : k.velocityA;
      const Vec3 ownVelocity = aboutB ? k.velocityA : k.velocityB;
      out.velocity = out.rigidbody.Assigned() ? otherVelocity : kVec3Zero;
      // If a falls at (0, -5, 0) onto a still b, a is told (0, 5, 0) and b is told (0, -5, 0).
      out.relativeVelocity = otherVelocity - ownVelocity;
      out.point = k.point;
      out.normal = aboutB ? k.normal : -k.normal;
      return out;
    };
    Deliver(c->a, c->bodyA, describe(*c, true));
    Deliver(c->b, c->bodyB, describe(*c, false));
  }
}

}  // namespace engine
