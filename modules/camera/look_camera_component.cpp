#include "modules/camera/look_camera_component.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/camera/service_look_camera_system.h"

namespace modules::camera {

core::dependency_management::EntitySet<LookCameraComponent>& LookCameraComponent::Set() {
  return core::dependency_management::KelLocator::Set<LookCameraComponent>();
}

void LookCameraComponent::OnEnable() {
  Set().Add(engine::Handle<LookCameraComponent>(this));
  ServiceLookCameraSystem::IsDirty() = true;
}

// The batch keeps turning it until its next rebuild: that costs less than rebuilding.
void LookCameraComponent::OnDisable() {
  Set().Remove(engine::Handle<LookCameraComponent>(this));
}

}  // namespace modules::camera
