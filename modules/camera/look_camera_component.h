#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"

namespace modules::camera {

// A label or bubble that always faces the way the camera faces.
class LookCameraComponent : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<LookCameraComponent>& Set();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::camera
