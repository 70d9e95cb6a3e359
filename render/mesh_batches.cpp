#include "render/mesh_batches.h"

namespace render {

void MeshBatches::Plan(const std::vector<MeshDraw>& meshes) {
  order_.clear();
  runs_.clear();
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const MeshDraw& mesh = meshes[i];
    if (mesh.color.a >= 1.0f) {
      const bool mirrored = glm::determinant(glm::mat3(mesh.model)) < 0.0f;
      const auto shape = static_cast<std::size_t>(mesh.primitive);
      opaque_[mirrored ? kPrimitiveCount + shape : shape].push_back(i);
      continue;
    }
    FlushOpaque();
    runs_.push_back({mesh.primitive, order_.size(), 1, false, false});
    order_.push_back(i);
  }
  FlushOpaque();
}

void MeshBatches::FlushOpaque() {
  for (std::size_t bucket = 0; bucket < opaque_.size(); ++bucket) {
    std::vector<std::size_t>& waiting = opaque_[bucket];
    if (waiting.empty()) continue;
    const auto primitive = static_cast<Primitive>(bucket % kPrimitiveCount);
    runs_.push_back({primitive, order_.size(), waiting.size(), IsClosed(primitive),
                     bucket >= static_cast<std::size_t>(kPrimitiveCount)});
    order_.insert(order_.end(), waiting.begin(), waiting.end());
    waiting.clear();
  }
}

}  // namespace render
