#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/mesh/render_type_names.h"
#include "engine/presentation/mesh_filter.h"

namespace core::mvvm::view_models::mesh {

// Swaps the mesh the mesh filter holds.
class BindMesh : public ABindingData<engine::Handle<engine::Mesh>> {
 protected:
  void OnValue(const engine::Handle<engine::Mesh>& value) override {
    ResolveComponent<engine::MeshFilter>(true)->SetSharedMesh(value);
  }
};

}  // namespace core::mvvm::view_models::mesh
