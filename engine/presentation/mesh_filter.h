#pragma once

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/mesh.h"

namespace engine {

class TypeRegistry;

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter final : public Component {
 public:
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(const Handle<Mesh>& mesh) { mesh_ = mesh; }

  static void RegisterType(TypeRegistry& registry);

 private:
  Handle<Mesh> mesh_;
};

}  // namespace engine
