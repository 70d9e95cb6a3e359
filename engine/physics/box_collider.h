#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/objects/box_stamp.h"
#include "engine/objects/component.h"

namespace engine {

class Rigidbody;

// A box in the object's local space. While active and enabled it is known to the
// world's physics: ray casts, overlap queries and the contacts of rigid bodies. Its layer
// is its object's layer.
class BoxCollider : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool isTrigger = false;

  // The world-aligned box around the collider as its object is placed now: rotation and
  // scale of the object and its parents included. Kept until the box or a transform above
  // it changes: most colliders never move, and every trigger test reads them.
  Bounds WorldBounds() const;
  int Layer() const;
  // The rigid body that moves this collider: one on its object or the nearest ancestor.
  Rigidbody* AttachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable Bounds bounds_;
  mutable BoxStamp boundsStamp_;
};

}  // namespace engine
