#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "core/mvvm/view_models/particles/one_shot_here.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::mvvm::view_models::particles {

// Plays a one-shot of `fx` for every value that meets `condition` under `mode`, the
// value at creation included.
class BindParticleIntOneShot : public ABindingData<int> {
 public:
  // Configuration.
  engine::Handle<engine::Template> fx;
  ComparsionMode mode = ComparsionMode::Exact;
  int condition = 0;

 protected:
  void OnValue(const int& value) override {
    if (Compare(mode, value, condition)) PlayOneShotHere(Tf(), fx);
  }
};

}  // namespace core::mvvm::view_models::particles
