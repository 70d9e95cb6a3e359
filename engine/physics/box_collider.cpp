/*
 * Gives physics a box's world bounds, layer and rigidbody, and keeps the collider registered from
 * OnEnable to OnDisable.
 */
#include "engine/physics/box_collider.h"

#include "engine/objects/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace engine {

Bounds BoxCollider::WorldBounds() const {
  const BoxStamp stamp = BoxStamp::Of(OwnerTf(), center, size);
  // The matrix work is repeated only when the stamp differs from the stored one.
  if (stamp == boundsStamp_) return bounds_;
  const Mat4 m = OwnerTf().LocalToWorld();
  const Vec3 worldCenter = Vec3(m * Vec4(center, 1.0f));
  // Each world axis gathers the absolute contributions of the three local half sizes.
  const Vec3 half = size * 0.5f;
  Vec3 extents{0.0f};
  for (int col = 0; col < 3; ++col) {
    // Size (2,4,6) turned 90 degrees about z gives columns (0,1,0), (-2,0,0) and (0,0,3); their
    // absolute values add up to extents (2,1,3).
    const Vec3 axis = Vec3(m[col]) * half[col];
    extents += glm::abs(axis);
  }
  bounds_.SetCenter(worldCenter);
  bounds_.SetExtents(extents);
  boundsStamp_ = stamp;
  return bounds_;
}

int BoxCollider::Layer() const {
  return Owner().Layer();
}

Rigidbody* BoxCollider::AttachedRigidbody() const {
  return Owner().GetComponentInParent<Rigidbody>(true);
}

void BoxCollider::OnEnable() {
  GetWorld().Physics().Register(*this);
}
void BoxCollider::OnDisable() {
  GetWorld().Physics().Unregister(*this);
}

}  // namespace engine
