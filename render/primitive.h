#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace render {

// The shapes the scene is drawn with. A mesh names its shape in its source; a source that
// names none is drawn as a box.
enum class Primitive { kBox, kCylinder, kSphere, kCapsule, kPlane, kQuad };
inline constexpr int kPrimitiveCount = 6;

// "Cube", "meshes/cylinder.fbx", "Capsule" ... matched case-insensitively by the file's
// base name.
Primitive PrimitiveForSource(std::string_view source);

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

// Triangles (three vertices each) with one normal per face, pointing out of the shape;
// seen from outside, the closed shapes' triangles turn the same way round as their
// normals (cross(b - a, c - a) along the normal).
// Box: a unit cube about the origin. Sphere: diameter 1. Cylinder and capsule: diameter 1,
// height 2 along y. Plane: 10 x 10 at y = 0 facing up. Quad: 1 x 1 in the xy plane
// facing -z.
// Round shapes (spheres and capsules) come in two cuts: the fine one, and a coarse one
// for those drawn small, whose triangles would mostly cost without showing.
enum class Detail { kFine, kCoarse };
inline constexpr int kDetailCount = 2;
std::vector<MeshVertex> BuildPrimitive(Primitive primitive, Detail detail = Detail::kFine);

constexpr bool IsRound(Primitive primitive) {
  return primitive == Primitive::kSphere || primitive == Primitive::kCapsule;
}

// Whether the shape is closed, so that its faces turned away from the eye are hidden.
constexpr bool IsClosed(Primitive primitive) {
  return primitive != Primitive::kPlane && primitive != Primitive::kQuad;
}

}  // namespace render
