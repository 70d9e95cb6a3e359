/*
 * Fixes the material template to MeshRenderer; the inherited code sets the first slot.
 */
#pragma once

#include "core/mvvm/view_models/mesh/bind_renderer_material.h"
#include "engine/presentation/mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

class BindMeshMaterial : public ABindRendererMaterial<engine::MeshRenderer> {};

}  // namespace core::mvvm::view_models::mesh
