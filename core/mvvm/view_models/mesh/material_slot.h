#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace engine {
class Renderer;
}

namespace core::mvvm::view_models::mesh {

// Tints the renderer's own copy of material slot `matIndex`. A slot the renderer lacks
// raises std::out_of_range naming `binding` (the observable reports it).
void SetSlotColor(engine::Renderer& renderer, int matIndex, const engine::Color& color,
                  std::string_view binding);

}  // namespace core::mvvm::view_models::mesh
