/*
 * Turns round, mostly opaque meshes into dark floor patches under one sun direction. Cast filters
 * the draws, works out the place, size and strength of each patch and hands it to Add, which
 * merges it into a patch already in the list or appends it. The result depends on the order of the
 * meshes: a merged patch keeps the centre of the first.
 */
#include "render/blob_shadows.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

bool Round(Primitive primitive) {
  return primitive == Primitive::kCapsule || primitive == Primitive::kSphere ||
         primitive == Primitive::kCylinder;
}

// Half the height of the primitive before its transform.
float HalfHeight(Primitive primitive) {
  return primitive == Primitive::kSphere ? 0.5f : 1.0f;
}

}  // namespace

std::vector<ShadowBlob> BlobShadows::Cast(const std::vector<MeshDraw>& meshes,
                                          const engine::Vec3& sunDirection) {
  std::vector<ShadowBlob> blobs;
  // The early return also keeps the division by -sunDirection.y below away from zero.
  if (sunDirection.y >= -1e-3f) return blobs;  // a sun at or below the horizon casts none
  for (const MeshDraw& mesh : meshes) {
    if (!Round(mesh.primitive) || mesh.color.a < 0.5f) continue;
    const engine::Vec3 centre(mesh.model[3]);
    const float width = glm::length(engine::Vec3(mesh.model[0])) * 0.5f;
    const float depth = glm::length(engine::Vec3(mesh.model[2])) * 0.5f;
    const float bottom =
        centre.y - glm::length(engine::Vec3(mesh.model[1])) * HalfHeight(mesh.primitive);
    const float above = bottom - kFloorY;
    if (above < -0.05f || above > kHighest || width <= 0.0f || depth <= 0.0f) continue;
    // Where the sun's ray through the thing's foot meets the floor; the higher it floats,
    // the farther, softer and fainter its shadow.
    const float reach = (centre.y - kFloorY) / -sunDirection.y;
    const engine::Vec3 foot = centre + sunDirection * (reach * 0.25f);
    const float lift = std::clamp(above / kHighest, 0.0f, 1.0f);
    // At floor level lift is 0, which gives spread 1.7 and alpha 0.5. At 3 units lift is 0.5,
    // which gives spread 2.0 and alpha 0.5 * 0.65 = 0.325.
    const float spread = 1.7f + 0.6f * lift;
    Add(blobs, ShadowBlob{{foot.x, kFloorY, foot.z},
                          width * spread,
                          depth * spread,
                          kDarkest * (1.0f - 0.7f * lift)});
  }
  return blobs;
}

void BlobShadows::Add(std::vector<ShadowBlob>& blobs, const ShadowBlob& blob) {
  for (ShadowBlob& other : blobs) {
    const float near = 0.5f * std::min({blob.radiusX, blob.radiusZ, other.radiusX, other.radiusZ});
    const float dx = blob.center.x - other.center.x;
    const float dz = blob.center.z - other.center.z;
    if (dx * dx + dz * dz > near * near) continue;
    other.radiusX = std::max(other.radiusX, blob.radiusX);
    other.radiusZ = std::max(other.radiusZ, blob.radiusZ);
    // Layers combine by the light they let through: 0.2 and 0.2 give 1 - 0.8 * 0.8 = 0.36, and the
    // cap holds larger piles at kDarkest.
    other.alpha = std::min(kDarkest, 1.0f - (1.0f - other.alpha) * (1.0f - blob.alpha));
    return;
  }
  blobs.push_back(blob);
}

}  // namespace render
