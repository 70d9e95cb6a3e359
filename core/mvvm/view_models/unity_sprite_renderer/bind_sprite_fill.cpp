#include "core/mvvm/view_models/unity_sprite_renderer/bind_sprite_fill.h"

#include <algorithm>

#include "engine/presentation/material.h"
#include "engine/presentation/sprite_renderer.h"

namespace core::mvvm::view_models::unity_sprite_renderer {

void BindSpriteFill::OnValue(const float& value) {
  static const int kArcId = engine::Material::PropertyToID(kArcProperty);
  const float fill = invert ? 1.0f - value : value;
  const float degrees = 360.0f * std::clamp(fill, 0.0f, 1.0f);
  auto* renderer = ResolveComponent<engine::SpriteRenderer>(true);
  // A sprite is always drawn with a material: a renderer without one gets the default.
  if (renderer->MaterialCount() == 0) renderer->SetMaterial(engine::Handle<engine::Material>());
  engine::Material* material = renderer->MaterialInstance(0);
  if (!material->SetFloat(kArcId, degrees)) material->SetFloat(kArcProperty, degrees);
}

}  // namespace core::mvvm::view_models::unity_sprite_renderer
