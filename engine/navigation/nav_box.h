#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace engine {

class Transform;

// The world-aligned box around a local box (`center`, `size`) of `tf`, with the rotation
// and scale of the object and its parents.
Bounds NavBoxWorldBounds(const Transform& tf, const Vec3& center, const Vec3& size);

}  // namespace engine
