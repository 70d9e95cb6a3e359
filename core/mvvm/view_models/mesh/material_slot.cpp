/*
 * Fetches the renderer's own material instance for a slot and colours it, or throws before
 * anything is tinted.
 */
#include "core/mvvm/view_models/mesh/material_slot.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/objects/game_object.h"
#include "engine/presentation/renderer.h"

namespace core::mvvm::view_models::mesh {

void SetSlotColor(engine::Renderer& renderer, int matIndex, const engine::Color& color,
                  std::string_view binding) {
  // A negative index is turned into null before the cast, which would make -1 a huge slot number,
  // so both bad cases share one error.
  engine::Material* material =
      matIndex >= 0 ? renderer.MaterialInstance(static_cast<std::size_t>(matIndex)) : nullptr;
  if (material == nullptr) {
    throw std::out_of_range(fmt::format("{} on '{}': material index {} is out of range ({} slots)",
                                        binding, renderer.Owner().Path(), matIndex,
                                        renderer.MaterialCount()));
  }
  material->SetColor(color);
}

}  // namespace core::mvvm::view_models::mesh
