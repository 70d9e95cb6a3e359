#pragma once

#include "core/ez_tween/gradient.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/color.h"
#include "engine/presentation/particle_system.h"

namespace core::mvvm::view_models::particles {

// Sets the colour new particles start with.
class BindParticleColor : public ABindingData<engine::Color> {
 protected:
  void OnValue(const engine::Color& value) override {
    ResolveComponent<engine::ParticleSystem>(true)->Main().startColor = value;
  }
};

// Sets the colour new particles start with to `colorRange` at the value.
class BindParticleGradient : public ABindingData<float> {
 public:
  // Configuration.
  ez_tween::Gradient colorRange;

 protected:
  void OnValue(const float& value) override {
    ResolveComponent<engine::ParticleSystem>(true)->Main().startColor = colorRange.Evaluate(value);
  }
};

}  // namespace core::mvvm::view_models::particles
