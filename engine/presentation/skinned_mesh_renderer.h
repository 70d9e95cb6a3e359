#pragma once

#include <vector>

#include "engine/objects/tracked.h"
#include "engine/presentation/mesh.h"
#include "engine/presentation/renderer.h"

namespace engine {

class TypeRegistry;

// Draws a deformable mesh of its own: the weights of the mesh's blend shapes (0 to 100
// by convention, not clamped) bend it.
class SkinnedMeshRenderer final : public Renderer {
 public:
  Mesh* SharedMesh() const { return mesh_.Get(); }
  // A new mesh starts with every blend shape at weight 0.
  void SetSharedMesh(const Handle<Mesh>& mesh);

  int BlendShapeCount() const;
  // The weight of a blend shape; 0 for an index the mesh lacks.
  float GetBlendShapeWeight(int index) const;
  // An index the mesh lacks is reported (once per renderer) and ignored: returns false.
  bool SetBlendShapeWeight(int index, float weight);

  static void RegisterType(TypeRegistry& registry);

 private:
  Handle<Mesh> mesh_;
  std::vector<float> weights_;
  bool reportedIndex_ = false;
};

}  // namespace engine
