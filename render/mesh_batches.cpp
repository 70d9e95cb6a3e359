#include "render/mesh_batches.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// How much the model stretches its shape along its most stretched axis.
float LargestScale(const MeshDraw& mesh) {
  return std::max({glm::length(engine::Vec3(mesh.model[0])),
                   glm::length(engine::Vec3(mesh.model[1])),
                   glm::length(engine::Vec3(mesh.model[2]))});
}

}  // namespace

std::size_t MeshBatches::Bucket(Primitive primitive, Detail detail, bool mirrored) {
  return (static_cast<std::size_t>(mirrored) * kDetailCount + static_cast<std::size_t>(detail)) *
             kPrimitiveCount +
         static_cast<std::size_t>(primitive);
}

float MeshBatches::PixelsAcross(const MeshDraw& mesh, const ViewSetup& view, float viewportHeight) {
  // Every shape fits in a unit cube but for the long axis of cylinders and capsules; the
  // widest column of the model is what a round shape shows across.
  const float scale = LargestScale(mesh);
  const engine::Vec4 centre =
      view.projection * view.view * engine::Vec4(engine::Vec3(mesh.model[3]), 1.0f);
  if (centre.w <= 1e-5f) return 0.0f;
  return scale * std::abs(view.projection[1][1]) * viewportHeight * 0.5f / centre.w;
}

MeshBatches::Planes MeshBatches::FrustumPlanes(const engine::Mat4& viewProjection) {
  // Each side of the clip volume is a sum or difference of the matrix's rows; normalised,
  // a plane's distance is in world units.
  const engine::Mat4 rows = glm::transpose(viewProjection);
  Planes planes{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (engine::Vec4& plane : planes) plane /= glm::length(engine::Vec3(plane));
  return planes;
}

bool MeshBatches::InView(const MeshDraw& mesh, const Planes& planes) {
  const float radius = BoundingRadius(mesh.primitive) * LargestScale(mesh);
  const engine::Vec4 centre(engine::Vec3(mesh.model[3]), 1.0f);
  return std::all_of(planes.begin(), planes.end(),
                     [&](const engine::Vec4& plane) { return glm::dot(plane, centre) >= -radius; });
}

void MeshBatches::Plan(const std::vector<MeshDraw>& meshes, const ViewSetup& view,
                       float viewportHeight) {
  order_.clear();
  runs_.clear();
  const Planes planes = FrustumPlanes(view.projection * view.view);
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const MeshDraw& mesh = meshes[i];
    if (!InView(mesh, planes)) continue;
    const Detail detail =
        IsRound(mesh.primitive) && PixelsAcross(mesh, view, viewportHeight) < kCoarseBelowPixels
            ? Detail::kCoarse
            : Detail::kFine;
    if (mesh.color.a >= 1.0f) {
      const bool mirrored = glm::determinant(glm::mat3(mesh.model)) < 0.0f;
      opaque_[Bucket(mesh.primitive, detail, mirrored)].push_back(i);
      continue;
    }
    FlushOpaque();
    runs_.push_back({mesh.primitive, detail, order_.size(), 1, false, false});
    order_.push_back(i);
  }
  FlushOpaque();
}

void MeshBatches::FlushOpaque() {
  for (std::size_t bucket = 0; bucket < opaque_.size(); ++bucket) {
    std::vector<std::size_t>& waiting = opaque_[bucket];
    if (waiting.empty()) continue;
    const auto primitive = static_cast<Primitive>(bucket % kPrimitiveCount);
    const auto detail = static_cast<Detail>(bucket / kPrimitiveCount % kDetailCount);
    const bool mirrored = bucket >= kDetailCount * kPrimitiveCount;
    runs_.push_back(
        {primitive, detail, order_.size(), waiting.size(), IsClosed(primitive), mirrored});
    order_.insert(order_.end(), waiting.begin(), waiting.end());
    waiting.clear();
  }
}

}  // namespace render
