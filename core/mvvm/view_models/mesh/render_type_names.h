#pragma once

#include <string>

#include "core/mvvm/type_short_name.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh.h"

namespace core::mvvm {

// View models publish meshes and materials as handles to the shared assets; messages
// name them by the asset type.
template <>
struct TypeShortNameTrait<engine::Handle<engine::Material>> {
  static std::string Get() { return "Material"; }
};
template <>
struct TypeShortNameTrait<engine::Handle<engine::Mesh>> {
  static std::string Get() { return "Mesh"; }
};

}  // namespace core::mvvm
