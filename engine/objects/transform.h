#pragma once

#include <cstdint>
#include <cstring>

#include "engine/math/vec.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. The world pose is
// kept once computed and computed again only after this transform, an ancestor or the
// parent changed: most objects stand still, and reading a pose through the whole parent
// chain every time was a good part of a frame.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return owner_; }
  Transform* Parent() const;

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) { Assign(localPosition_, p); }
  void SetLocalRotation(const Quat& r) { Assign(localRotation_, r); }
  void SetLocalScale(const Vec3& s) { Assign(localScale_, s); }
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(QuatFromEuler(e)); }

  Vec3 Position() const;
  Quat Rotation() const;
  // The inverse of Rotation(), kept like it: setting world rotations of many children
  // under one parent divides by the parent's rotation once.
  const Quat& InverseRotation() const;
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }

  Vec3 Forward() const { return Rotation() * kVec3Forward; }
  Vec3 Right() const { return Rotation() * kVec3Right; }
  Vec3 Up() const { return Rotation() * kVec3Up; }

  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return InverseRotation() * world; }

  // Counts the changes of the world pose (this transform's, an ancestor's, a new parent),
  // so that whoever keeps something made from it can tell cheaply whether it still holds.
  std::uint64_t Version() const {
    Observe();
    return version_;
  }
  // The world pose of this transform and everything below it must be computed again (the
  // hierarchy calls it when the parent changes).
  void Changed();

 private:
  // Stores a local value; only a real change (bit for bit) makes the poses below stale.
  template <class T>
  void Assign(T& field, const T& value);

  enum Cached : unsigned char {
    kPosition = 1,
    kRotation = 2,
    kScale = 4,
    kMatrix = 8,
    kInverseRotation = 16,
    kInverseLocalRotation = 32,
  };
  const Quat& InverseLocalRotation() const;
  // Whoever keeps a pose or a version of this transform must hear of the next change above
  // it: this transform and its ancestors stop being quiet.
  void Observe() const {
    if (quiet_) Wake();
  }
  void Wake() const;

  // The last world pose asked for and this transform's version just after: while the
  // version holds, neither the parents nor the local values have moved since, so the same
  // world value would store the very same local one again.
  template <class T>
  struct LastSet {
    T world;
    std::uint64_t version = 0;
    bool valid = false;
    bool Holds(const T& asked, std::uint64_t now) const {
      return valid && version == now && std::memcmp(&world, &asked, sizeof(T)) == 0;
    }
  };

  GameObject& owner_;
  LastSet<Vec3> setPosition_{Vec3(0.0f)};
  LastSet<Quat> setRotation_{QuatIdentity()};
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.0f};
  std::uint64_t version_ = 0;
  mutable unsigned char cached_ = 0;
  // Changed since anyone last kept anything of it, and so has everything below it: a
  // change above need not walk down here again. Most parts of a moving character are
  // never asked where they are, and every step walked all of them twice.
  mutable bool quiet_ = false;
  mutable Vec3 position_{0.0f};
  mutable Quat rotation_ = QuatIdentity();
  mutable Vec3 scale_{1.0f};
  mutable Mat4 matrix_{1.0f};
  mutable Quat inverseRotation_ = QuatIdentity();
  mutable Quat inverseLocalRotation_ = QuatIdentity();
};

template <class T>
void Transform::Assign(T& field, const T& value) {
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
  field = value;
  Changed();
}

}  // namespace engine
