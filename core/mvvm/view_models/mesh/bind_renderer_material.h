#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/mesh/render_type_names.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/material.h"

namespace core::mvvm::view_models::mesh {

// Puts the bound material into the renderer's first slot.
template <class TRenderer>
class ABindRendererMaterial : public ABindingData<engine::Handle<engine::Material>> {
 protected:
  void OnValue(const engine::Handle<engine::Material>& value) override {
    ResolveComponent<TRenderer>(true)->SetMaterial(value);
  }
};

}  // namespace core::mvvm::view_models::mesh
