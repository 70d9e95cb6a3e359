#pragma once

#include <vector>

#include "core/mvvm/a_binding.h"
#include "core/utils/helper.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/material.h"
#include "engine/presentation/skinned_mesh_renderer.h"

namespace core::mvvm::view_models::mesh {

// Dresses the skinned mesh by level: the material of `levels` at the value, clamped to
// the list, so a level past the list keeps the last material. An empty list changes
// nothing.
class BindSkinnedMaterialInt : public ABindingData<int> {
 public:
  // Configuration.
  std::vector<engine::Handle<engine::Material>> levels;

 protected:
  void OnValue(const int& value) override {
    const engine::Handle<engine::Material> material =
        utils::Helper::ElementAtClamped(levels, value);
    if (!material.Alive()) return;
    ResolveComponent<engine::SkinnedMeshRenderer>(true)->SetMaterial(material);
  }
};

}  // namespace core::mvvm::view_models::mesh
