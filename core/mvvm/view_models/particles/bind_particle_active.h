#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/presentation/particle_system.h"

namespace core::mvvm::view_models::particles {

// Plays the particle system while the bound flag differs from `invert`; stops its
// emission otherwise (particles already out fade on their own).
class BindParticleActive : public ABindingData<bool> {
 public:
  // Configuration.
  bool invert = false;

 protected:
  void OnValue(const bool& value) override {
    engine::ParticleSystem* system = ResolveComponent<engine::ParticleSystem>(true);
    if (value != invert) {
      system->Play();
    } else {
      system->Stop();
    }
  }
};

}  // namespace core::mvvm::view_models::particles
