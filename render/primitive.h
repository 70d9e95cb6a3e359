#pragma once

#include <cstdint>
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
// Round shapes (spheres, capsules and cylinders) come in two cuts: the fine one, and a
// coarse one for those drawn small, whose triangles would mostly cost without showing.
enum class Detail { kFine, kCoarse };
inline constexpr int kDetailCount = 2;
std::vector<MeshVertex> BuildPrimitive(Primitive primitive, Detail detail = Detail::kFine);

// A shape's triangles drawn by index, each corner shared by the triangles that meet there.
// Flat shading takes a triangle's light from its first corner (drawn with the first
// vertex convention), so that corner carries the face's normal; the triangles round a
// shared corner then need only a few copies of it, and a software renderer transforms
// each once instead of once per triangle.
struct IndexedShape {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three a triangle, in the triangles' own order
};
// `triangles` as BuildPrimitive gives them: three vertices each with the face's normal.
IndexedShape ShareCorners(const std::vector<MeshVertex>& triangles);

constexpr bool IsRound(Primitive primitive) {
  return primitive == Primitive::kSphere || primitive == Primitive::kCapsule ||
         primitive == Primitive::kCylinder;
}

// The radius of a sphere about the model's origin that holds the whole shape.
constexpr float BoundingRadius(Primitive primitive) {
  switch (primitive) {
    case Primitive::kSphere:
      return 0.5001f;
    case Primitive::kCapsule:
      return 1.0001f;  // its poles
    case Primitive::kCylinder:
      return 1.1181f;  // a rim: half a unit out, one up
    case Primitive::kPlane:
      return 7.0711f;  // a corner of its 10 x 10
    case Primitive::kQuad:
      return 0.7072f;
    case Primitive::kBox:
      break;
  }
  return 0.8661f;  // a corner of the unit cube
}

// Whether the shape is closed, so that its faces turned away from the eye are hidden.
constexpr bool IsClosed(Primitive primitive) {
  return primitive != Primitive::kPlane && primitive != Primitive::kQuad;
}

}  // namespace render
