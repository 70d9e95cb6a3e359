#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "engine/presentation/particle_system.h"

namespace core::mvvm::view_models::particles {

// Plays the particle system while the value meets `condition` under `mode`, and stops it
// when it no longer does. A system already in the wanted state is left alone, so a
// playing cycle is not restarted.
template <class T>
class ABindParticleActiveCompare : public ABindingData<T> {
 public:
  // Configuration.
  ComparsionMode mode = ComparsionMode::Exact;
  T condition{};

 protected:
  void OnValue(const T& value) override {
    const bool holds = Compare(mode, value, condition);
    engine::ParticleSystem* system = this->template ResolveComponent<engine::ParticleSystem>(true);
    if (holds && !system->IsPlaying()) {
      system->Play();
    } else if (!holds && system->IsPlaying()) {
      system->Stop();
    }
  }
};

class BindParticleActiveFloat : public ABindParticleActiveCompare<float> {};
class BindParticleActiveInt : public ABindParticleActiveCompare<int> {};

}  // namespace core::mvvm::view_models::particles
