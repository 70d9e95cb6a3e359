#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::mvvm::view_models {

// Registers the stock bindings that draw through renderers and the canvas image: meshes
// and materials, particles, images with their click bindings, sprite renderers; and the
// gradients they are configured with.
void RegisterRenderBindingTypes(engine::TypeRegistry& registry);

}  // namespace core::mvvm::view_models
