/*
 * Keeps blend shape weights next to a mesh handle and checks each index against the mesh's current
 * shape count. The weight list stays empty until the first accepted set, and reads beyond its end
 * give 0.
 */
#include "engine/presentation/skinned_mesh_renderer.h"

#include <fmt/format.h>

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(const Handle<Mesh>& mesh) {
  mesh_ = mesh;
  // Weights go by index, so old ones would land on unrelated shapes of the new mesh.
  weights_.clear();
}

int SkinnedMeshRenderer::BlendShapeCount() const {
  const Mesh* mesh = mesh_.Get();
  return mesh != nullptr ? mesh->BlendShapeCount() : 0;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  return i < weights_.size() ? weights_[i] : 0.0f;
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  const int count = BlendShapeCount();
  if (index < 0 || index >= count) {
    // The flag is not reset, even by a new mesh, so a caller that repeats a bad index every frame
    // logs one error.
    if (!reportedIndex_) {
      reportedIndex_ = true;
      const Mesh* mesh = mesh_.Get();
      Log::Error(
          fmt::format("SkinnedMeshRenderer: blend shape {} is out of range: mesh '{}' has {}",
                      index, mesh != nullptr ? mesh->Name() : std::string("(none)"), count),
          Owner().Path());
    }
    return false;
  }
  // The mesh's list may have grown since the last set (content reload).
  weights_.resize(static_cast<std::size_t>(count), 0.0f);
  weights_[static_cast<std::size_t>(index)] = weight;
  return true;
}

void SkinnedMeshRenderer::RegisterType(TypeRegistry& registry) {
  registry.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Base<Renderer>()
      .Field("mesh", &SkinnedMeshRenderer::mesh_);
}

}  // namespace engine
