/*
 * Registers the drawn types in one call. Sprite and Mesh are described right here because they
 * have no RegisterType of their own, while the others mostly bring one. Renderer goes in ahead of
 * the three kinds that name it as their base.
 */
#include "engine/presentation/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh.h"
#include "engine/presentation/mesh_filter.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/presentation/renderer.h"
#include "engine/presentation/skinned_mesh_renderer.h"
#include "engine/presentation/sprite.h"
#include "engine/presentation/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Record<Sprite>("Sprite").Field("name", &Sprite::name);
  Material::RegisterType(registry);
  registry.Asset<Mesh>("Mesh")
      .Field("source", &Mesh::source)
      .Field("blendShapes", &Mesh::blendShapes);
  MeshFilter::RegisterType(registry);
  Renderer::RegisterType(registry);
  // MeshRenderer adds no fields; its material slots come from the base.
  registry.Component<MeshRenderer>("MeshRenderer").Base<Renderer>();
  SkinnedMeshRenderer::RegisterType(registry);
  SpriteRenderer::RegisterType(registry);
}

}  // namespace engine
