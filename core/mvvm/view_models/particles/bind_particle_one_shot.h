#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/particles/one_shot_here.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::mvvm::view_models::particles {

// Plays a one-shot of `fx` on every emission of the command.
class BindParticleOneShot : public ABindingCommand<> {
 public:
  // Configuration.
  engine::Handle<engine::Template> fx;

 protected:
  void OnCommand() override { PlayOneShotHere(Tf(), fx); }
};

}  // namespace core::mvvm::view_models::particles
