/*
 * Computes world poses on demand from local values and the parent chain. The cached getters test a
 * bit in cached_, call Observe, then ask the parent, so one read can fill caches up the chain.
 * Changed travels down instead, raising versions and clearing bits, and stops at a quiet
 * transform. That shortcut holds only because whatever keeps a result also calls Observe.
 */
#include "engine/objects/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/objects/game_object.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p != nullptr ? &p->Tf() : nullptr;
}

void Transform::Changed() {
  // A quiet transform has only quiet ones below it, with nothing cached, so the walk can end here.
  if (quiet_) return;
  ++version_;
  cached_ = 0;
  quiet_ = true;
  for (std::size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).Tf().Changed();
}

void Transform::Wake() const {
  // An awake transform has awake ancestors, so the climb stops at the first one.
  for (const Transform* t = this; t != nullptr && t->quiet_; t = t->Parent()) t->quiet_ = false;
}

Mat4 Transform::LocalToWorld() const {
  if ((cached_ & kMatrix) == 0) {
    Observe();
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    const Transform* parent = Parent();
    matrix_ = parent != nullptr ? parent->LocalToWorld() * local : local;
    cached_ |= kMatrix;
  }
  return matrix_;
}

Vec3 Transform::Position() const {
  if ((cached_ & kPosition) == 0) {
    Observe();
    const Transform* parent = Parent();
    position_ = parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
    cached_ |= kPosition;
  }
  return position_;
}

Quat Transform::Rotation() const {
  if ((cached_ & kRotation) == 0) {
    Observe();
    const Transform* parent = Parent();
    rotation_ = parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
    cached_ |= kRotation;
  }
  return rotation_;
}

const Quat& Transform::InverseRotation() const {
  if ((cached_ & kInverseRotation) == 0) {
    Observe();
    inverseRotation_ = glm::inverse(Rotation());
    cached_ |= kInverseRotation;
  }
  return inverseRotation_;
}

const Quat& Transform::InverseLocalRotation() const {
  if ((cached_ & kInverseLocalRotation) == 0) {
    Observe();
    inverseLocalRotation_ = glm::inverse(localRotation_);
    cached_ |= kInverseLocalRotation;
  }
  return inverseLocalRotation_;
}

Vec3 Transform::LossyScale() const {
  if ((cached_ & kScale) == 0) {
    Observe();
    const Transform* parent = Parent();
    // Multiplied per axis, ignoring rotation: parent (2,1,1) and local (3,1,1) give (6,1,1)
    // however the child is turned.
    scale_ = parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
    cached_ |= kScale;
  }
  return scale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* parent = Parent();
  if (parent == nullptr) {
    SetLocalPosition(world);
    return;
  }
  if (setPosition_.Holds(world, version_)) return;
  SetLocalPosition(parent->InverseTransformPoint(world));
  // Stored after SetLocalPosition, which may raise version_.
  setPosition_ = {world, version_, true};
  // If this stayed quiet, a later parent move would leave version_ unchanged and Holds would skip
  // a store that is needed.
  Observe();
}

void Transform::SetRotation(const Quat& world) {
  const Transform* parent = Parent();
  if (parent == nullptr) {
    SetLocalRotation(world);
    return;
  }
  if (setRotation_.Holds(world, version_)) return;
  SetLocalRotation(parent->InverseRotation() * world);
  setRotation_ = {world, version_, true};
  Observe();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: with position 5, scale 2 and no rotation, 7 becomes (7
// - 5) / 2 = 1. An axis with zero scale gives 0 instead of dividing.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* parent = Parent();
  const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  const Vec3 unrotated = InverseLocalRotation() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return Vec3(safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
              safeDiv(unrotated.z, localScale_.z));
}

}  // namespace engine
