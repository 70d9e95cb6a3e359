#include "render/primitive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace render {

namespace {

using engine::Vec3;

// The file's base name without its extensions: "meshes/Sphere.fbx" gives "Sphere".
std::string_view BaseName(std::string_view source) {
  const std::size_t slash = source.find_last_of("/\\");
  if (slash != std::string_view::npos) source.remove_prefix(slash + 1);
  const std::size_t dot = source.find('.');
  if (dot != std::string_view::npos) source = source.substr(0, dot);
  return source;
}

// `lower` is in lower case already; asked for every mesh drawn, so nothing is copied.
bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Collects triangles and gives each a face normal turned away from the shape's axis
// segment (from -axisHalf to axisHalf along y).
class TriangleSoup {
 public:
  explicit TriangleSoup(float axisHalf) : axisHalf_(axisHalf) {}

  void Add(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-7f) return;  // degenerate (a pole of a sphere)
    n /= len;
    const Vec3 centroid = (a + b + c) / 3.0f;
    const Vec3 axisPoint(0.0f, std::clamp(centroid.y, -axisHalf_, axisHalf_), 0.0f);
    // Wound so that the front faces out: drawing may then skip the faces turned away.
    if (glm::dot(n, centroid - axisPoint) < 0.0f) {
      n = -n;
      out_.insert(out_.end(), {{a, n}, {c, n}, {b, n}});
    } else {
      out_.insert(out_.end(), {{a, n}, {b, n}, {c, n}});
    }
  }
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Add(a, b, c);
    Add(a, c, d);
  }
  std::vector<MeshVertex> Take() { return std::move(out_); }

 private:
  float axisHalf_;
  std::vector<MeshVertex> out_;
};

// How finely a round shape is cut: segments around, latitude bands of its sphere (even:
// capsules split it in two).
struct Tessellation {
  int around;
  int rings;
};
constexpr Tessellation kFine{20, 12};
// Shapes only a few dozen pixels across: the facets stay a few pixels wide, the outline
// within a pixel of the fine one's, at less than half the triangles.
constexpr Tessellation kCoarse{14, 8};

Vec3 OnCircle(int i, int around, float radius, float y) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / around;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by
// it (0: a sphere; 0.5: the capsule).
void AddRoundShape(TriangleSoup& soup, float stretch, Tessellation cut) {
  auto point = [&](int ring, int i) {
    const float lat =
        std::numbers::pi_v<float> * (static_cast<float>(ring) / cut.rings - 0.5f);  // -pi/2..pi/2
    const float y = 0.5f * std::sin(lat);
    const Vec3 p = OnCircle(i, cut.around, 0.5f * std::cos(lat), y);
    return p + Vec3(0.0f, ring * 2 >= cut.rings ? stretch : -stretch, 0.0f);
  };
  for (int ring = 0; ring < cut.rings; ++ring) {
    for (int i = 0; i < cut.around; ++i) {
      soup.AddQuad(point(ring, i), point(ring, i + 1), point(ring + 1, i + 1), point(ring + 1, i));
    }
  }
  if (stretch > 0.0f) {
    // The straight middle between the two halves.
    for (int i = 0; i < cut.around; ++i) {
      soup.AddQuad(
          OnCircle(i, cut.around, 0.5f, -stretch), OnCircle(i + 1, cut.around, 0.5f, -stretch),
          OnCircle(i + 1, cut.around, 0.5f, stretch), OnCircle(i, cut.around, 0.5f, stretch));
    }
  }
}

void AddCylinder(TriangleSoup& soup, Tessellation cut) {
  const Vec3 top(0.0f, 1.0f, 0.0f);
  const Vec3 bottom(0.0f, -1.0f, 0.0f);
  const int around = cut.around;
  for (int i = 0; i < around; ++i) {
    const Vec3 a = OnCircle(i, around, 0.5f, -1.0f);
    const Vec3 b = OnCircle(i + 1, around, 0.5f, -1.0f);
    const Vec3 c = OnCircle(i + 1, around, 0.5f, 1.0f);
    const Vec3 d = OnCircle(i, around, 0.5f, 1.0f);
    soup.AddQuad(a, b, c, d);
    soup.Add(top, d, c);
    soup.Add(bottom, b, a);
  }
}

void AddBox(TriangleSoup& soup) {
  const float h = 0.5f;
  const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  soup.AddQuad(p[0], p[1], p[2], p[3]);
  soup.AddQuad(p[5], p[4], p[7], p[6]);
  soup.AddQuad(p[4], p[0], p[3], p[7]);
  soup.AddQuad(p[1], p[5], p[6], p[2]);
  soup.AddQuad(p[3], p[2], p[6], p[7]);
  soup.AddQuad(p[4], p[5], p[1], p[0]);
}

std::vector<MeshVertex> FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                                 const Vec3& normal) {
  return {{a, normal}, {b, normal}, {c, normal}, {a, normal}, {c, normal}, {d, normal}};
}

}  // namespace

Primitive PrimitiveForSource(std::string_view source) {
  const std::string_view name = BaseName(source);
  if (SameLetters(name, "sphere")) return Primitive::kSphere;
  if (SameLetters(name, "cylinder")) return Primitive::kCylinder;
  if (SameLetters(name, "capsule")) return Primitive::kCapsule;
  if (SameLetters(name, "plane")) return Primitive::kPlane;
  if (SameLetters(name, "quad")) return Primitive::kQuad;
  return Primitive::kBox;
}

std::vector<MeshVertex> BuildPrimitive(Primitive primitive, Detail detail) {
  const Tessellation cut = detail == Detail::kCoarse ? kCoarse : kFine;
  switch (primitive) {
    case Primitive::kPlane:
      return FlatQuad({-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f},
                      {5.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
    case Primitive::kQuad:
      return FlatQuad({-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
                      {-0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
    case Primitive::kSphere: {
      TriangleSoup soup(0.0f);
      AddRoundShape(soup, 0.0f, cut);
      return soup.Take();
    }
    case Primitive::kCapsule: {
      TriangleSoup soup(0.5f);
      AddRoundShape(soup, 0.5f, cut);
      return soup.Take();
    }
    case Primitive::kCylinder: {
      TriangleSoup soup(0.5f);
      AddCylinder(soup, cut);
      return soup.Take();
    }
    case Primitive::kBox:
      break;
  }
  TriangleSoup soup(0.0f);
  AddBox(soup);
  return soup.Take();
}

IndexedShape ShareCorners(const std::vector<MeshVertex>& triangles) {
  IndexedShape shape;
  // Whether a face's light is taken from the vertex; one that only stands at a corner
  // may still take the normal of the next face to need it.
  std::vector<bool> lit;
  // Corners are matched exactly: moved or turned round, a triangle's depth comes out a
  // little different, and faces lying in one plane would cover each other differently.
  auto find = [&](const Vec3& position, auto&& wanted) -> std::optional<std::uint16_t> {
    for (std::size_t v = 0; v < shape.vertices.size(); ++v) {
      if (shape.vertices[v].position == position && wanted(v)) return static_cast<std::uint16_t>(v);
    }
    return std::nullopt;
  };
  auto add = [&](const MeshVertex& vertex, bool lights) {
    shape.vertices.push_back(vertex);
    lit.push_back(lights);
    return static_cast<std::uint16_t>(shape.vertices.size() - 1);
  };
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const MeshVertex& first = triangles[t];
    // The first corner lights the face: a vertex there lit with its normal already, else
    // one no face lights yet, else a copy.
    std::optional<std::uint16_t> lighting = find(first.position, [&](std::size_t v) {
      // The two halves of a flat quad work out their normals apart, a rounding apart.
      return lit[v] && glm::all(glm::lessThan(glm::abs(shape.vertices[v].normal - first.normal),
                                              Vec3(1e-5f)));
    });
    if (!lighting) {
      lighting = find(first.position, [&](std::size_t v) { return !lit[v]; });
      if (lighting) {
        lit[*lighting] = true;
        shape.vertices[*lighting].normal = first.normal;
      }
    }
    shape.indices.push_back(lighting ? *lighting : add(first, true));
    for (std::size_t c = 1; c < 3; ++c) {
      const MeshVertex& corner = triangles[t + c];
      const auto standing = find(corner.position, [](std::size_t) { return true; });
      shape.indices.push_back(standing ? *standing : add(corner, false));
    }
  }
  return shape;
}

}  // namespace render
