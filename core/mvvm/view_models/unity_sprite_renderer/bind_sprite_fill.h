#pragma once

#include "core/mvvm/a_binding.h"

namespace core::mvvm::view_models::unity_sprite_renderer {

// A radial fill drawn by the sprite's shader: "_Arc1" of the renderer's own material is
// 360° times the value clamped to [0, 1] (or of 1 − value with `invert`).
class BindSpriteFill : public ABindingData<float> {
 public:
  static constexpr const char* kArcProperty = "_Arc1";

  // Configuration.
  bool invert = false;

 protected:
  void OnValue(const float& value) override;
};

}  // namespace core::mvvm::view_models::unity_sprite_renderer
