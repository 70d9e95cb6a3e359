/*
 * Fixes the material template to SkinnedMeshRenderer, so the bound material goes into its first
 * slot.
 */
#pragma once

#include "core/mvvm/view_models/mesh/bind_renderer_material.h"
#include "engine/presentation/skinned_mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

class BindSkinnedMaterial : public ABindRendererMaterial<engine::SkinnedMeshRenderer> {};

}  // namespace core::mvvm::view_models::mesh
