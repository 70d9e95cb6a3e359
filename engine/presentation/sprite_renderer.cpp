/*
 * Registers the sprite renderer on top of the Renderer base, so its own fields join the inherited
 * material slots.
 */
#include "engine/presentation/sprite_renderer.h"

#include "engine/content/type_registry.h"

namespace engine {

void SpriteRenderer::RegisterType(TypeRegistry& registry) {
  registry.Component<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder_);
}

}  // namespace engine
