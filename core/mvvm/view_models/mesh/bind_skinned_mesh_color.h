/*
 * Fixes the colour template to SkinnedMeshRenderer; the slot index and tinting are inherited
 * unchanged.
 */
#pragma once

#include "core/mvvm/view_models/mesh/bind_renderer_color.h"
#include "engine/presentation/skinned_mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

class BindSkinnedMeshColor : public ABindRendererColor<engine::SkinnedMeshRenderer> {};

}  // namespace core::mvvm::view_models::mesh
