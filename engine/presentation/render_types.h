#pragma once

namespace engine {

class TypeRegistry;

// Registers the drawn records of the scene: materials and meshes (assets), sprites (a
// record), mesh filters, mesh renderers, skinned mesh renderers and sprite renderers.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
