/*
 * Encloses a rotated, scaled local box by summing the absolute world components of its half axes,
 * so negative sizes and mirrored scales still work.
 */
#include "engine/navigation/nav_box.h"

#include "engine/objects/transform.h"

namespace engine {

Bounds NavBoxWorldBounds(const Transform& tf, const Vec3& center, const Vec3& size) {
  const Mat4 m = tf.LocalToWorld();
  const Vec3 half = glm::abs(size) * 0.5f;
  Vec3 extents{0.0f};
  for (int col = 0; col < 3; ++col) extents += glm::abs(Vec3(m[col]) * half[col]);
  Bounds b;
  b.SetCenter(Vec3(m * Vec4(center, 1.0f)));
  b.SetExtents(extents);
  return b;
}

}  // namespace engine
