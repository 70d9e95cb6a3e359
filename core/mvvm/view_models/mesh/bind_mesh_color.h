/*
 * Fixes the colour template to MeshRenderer; the slot index and tinting are inherited.
 */
#pragma once

#include "core/mvvm/view_models/mesh/bind_renderer_color.h"
#include "engine/presentation/mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

class BindMeshColor : public ABindRendererColor<engine::MeshRenderer> {};

}  // namespace core::mvvm::view_models::mesh
