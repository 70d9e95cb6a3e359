/*
 * Passes the bound mesh handle straight to the skinned renderer as its shared mesh, without
 * checking here whether the handle is alive.
 */
#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/mesh/render_type_names.h"
#include "engine/presentation/skinned_mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

// Swaps the mesh the skinned renderer draws.
class BindSkinnedMesh : public ABindingData<engine::Handle<engine::Mesh>> {
 protected:
  void OnValue(const engine::Handle<engine::Mesh>& value) override {
    ResolveComponent<engine::SkinnedMeshRenderer>(true)->SetSharedMesh(value);
  }
};

}  // namespace core::mvvm::view_models::mesh
