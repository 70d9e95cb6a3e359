#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/physics/box_collider.h"

namespace modules::camera {

// A floor area that pulls the camera in (or pushes it out) while the framed point is in it.
class ComponentCameraZoomArea : public core::mvvm::KelBehaviour {
 public:
  // Configuration: the zoom the camera settles at inside the area.
  float zoom = 1.0f;

  static core::dependency_management::EntitySet<ComponentCameraZoomArea>& Set();

  // The collider on this object.
  engine::BoxCollider* Hitbox() { return ResolveComponent<engine::BoxCollider>(false); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::camera
