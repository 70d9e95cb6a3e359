#pragma once

#include "core/ez_tween/gradient.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/color.h"
#include "engine/presentation/sprite.h"
#include "engine/ui/image.h"

namespace core::mvvm::view_models::unity_image {

// Bindings that draw a value on the canvas image of their object.

// Sets the image colour.
class BindImageColor : public ABindingData<engine::Color> {
 protected:
  void OnValue(const engine::Color& value) override {
    ResolveComponent<engine::Image>(true)->SetColor(value);
  }
};

// Sets the image colour to `gradient` at the value.
class BindImageColorGradient : public ABindingData<float> {
 public:
  // Configuration.
  ez_tween::Gradient gradient;

 protected:
  void OnValue(const float& value) override {
    ResolveComponent<engine::Image>(true)->SetColor(gradient.Evaluate(value));
  }
};

// Colours the image `onTrue` or `onFalse`.
class BindImageColorToggle : public ABindingData<bool> {
 public:
  // Configuration.
  engine::Color onTrue = engine::kColorWhite;
  engine::Color onFalse = engine::kColorWhite;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::Image>(true)->SetColor(value ? onTrue : onFalse);
  }
};

// Shows the bound sprite.
class BindImageContent : public ABindingData<engine::Sprite> {
 protected:
  void OnValue(const engine::Sprite& value) override {
    ResolveComponent<engine::Image>(true)->SetSprite(value.name);
  }
};

// Sets how much of a filled image is drawn.
class BindImageFill : public ABindingData<float> {
 protected:
  void OnValue(const float& value) override {
    ResolveComponent<engine::Image>(true)->SetFillAmount(value);
  }
};

// Shows `onTrue` or `onFalse`.
class BindImageToggle : public ABindingData<bool> {
 public:
  // Configuration.
  engine::Sprite onTrue;
  engine::Sprite onFalse;

 protected:
  void OnValue(const bool& value) override {
    ResolveComponent<engine::Image>(true)->SetSprite(value ? onTrue.name : onFalse.name);
  }
};

}  // namespace core::mvvm::view_models::unity_image
