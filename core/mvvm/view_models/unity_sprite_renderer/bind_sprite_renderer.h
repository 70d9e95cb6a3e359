#pragma once

#include "core/ez_tween/gradient.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/color.h"
#include "engine/presentation/sprite.h"
#include "engine/presentation/sprite_renderer.h"

namespace core::mvvm::view_models::unity_sprite_renderer {

// Bindings that draw a value with the sprite renderer of their object.

// Sets the sprite colour.
class BindSpriteColor : public ABindingData<engine::Color> {
 protected:
  void OnValue(const engine::Color& value) override {
    ResolveComponent<engine::SpriteRenderer>(true)->SetColor(value);
  }
};

// Sets the sprite colour to `gradient` at the value.
class BindSpriteRendererColorGradient : public ABindingData<float> {
 public:
  // Configuration.
  ez_tween::Gradient gradient;

 protected:
  void OnValue(const float& value) override {
    ResolveComponent<engine::SpriteRenderer>(true)->SetColor(gradient.Evaluate(value));
  }
};

// Shows the bound sprite.
class BindSpriteRendererContent : public ABindingData<engine::Sprite> {
 protected:
  void OnValue(const engine::Sprite& value) override {
    ResolveComponent<engine::SpriteRenderer>(true)->SetSprite(value);
  }
};

// Shows `onTrue` or `onFalse`.
class BindSpriteRendererToggle : public ABindingData<bool> {
 public:
  // Configuration.
  engine::Sprite onTrue;
  engine::Sprite onFalse;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::SpriteRenderer>(true)->SetSprite(value ? onTrue : onFalse);
  }
};

}  // namespace core::mvvm::view_models::unity_sprite_renderer
