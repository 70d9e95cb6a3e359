#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/mesh/material_slot.h"
#include "engine/math/color.h"
#include "engine/objects/type_name.h"

namespace core::mvvm::view_models::mesh {

// Tints the renderer's own copy of material slot `matIndex`, so that other objects
// sharing the material keep their colour.
template <class TRenderer>
class ABindRendererColor : public ABindingData<engine::Color> {
 public:
  // Configuration.
  int matIndex = 0;

 protected:
  void OnValue(const engine::Color& value) override {
    SetSlotColor(*ResolveComponent<TRenderer>(true), matIndex, value, TypeName());
  }
};

}  // namespace core::mvvm::view_models::mesh
