#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/particles/one_shot_here.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::mvvm::view_models::particles {

// Plays a one-shot of `fx` each time the flag is set to `condition`, and at creation when
// it already is.
class BindParticleBoolOneShot : public ABindingData<bool> {
 public:
  // Configuration.
  engine::Handle<engine::Template> fx;
  bool condition = false;

 protected:
  void OnValue(const bool& value) override {
    if (value == condition) PlayOneShotHere(Tf(), fx);
  }
};

}  // namespace core::mvvm::view_models::particles
