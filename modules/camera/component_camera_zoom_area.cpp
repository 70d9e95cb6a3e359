/*
 * Keeps the shared set of zoom areas in step with which are enabled, so that a camera state
 * searching the set for its zoom never meets a disabled one.
 */
#include "modules/camera/component_camera_zoom_area.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::camera {

core::dependency_management::EntitySet<ComponentCameraZoomArea>& ComponentCameraZoomArea::Set() {
  return core::dependency_management::KelLocator::Set<ComponentCameraZoomArea>();
}

void ComponentCameraZoomArea::OnEnable() {
  Set().Add(engine::Handle<ComponentCameraZoomArea>(this));
}

void ComponentCameraZoomArea::OnDisable() {
  Set().Remove(engine::Handle<ComponentCameraZoomArea>(this));
}

}  // namespace modules::camera
