/*
 * Describes the camera module's components to the type registry, giving each a text name and tying
 * field names to the members they fill. Some fields carry a check on their value, while members
 * that are worked out at run time are left out. `RegisterTypes` only describes types; it creates
 * no component and keeps no state of its own.
 */
#include "modules/camera/camera_types.h"
#include "engine/content/field_checks.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/camera/bind_focus_camera_state.h"
#include "modules/camera/bind_focus_camera_state_one_shot.h"
#include "modules/camera/camera_drag.h"
#include "modules/camera/camera_framing.h"
#include "modules/camera/camera_state.h"
#include "modules/camera/component_camera_zoom_area.h"
#include "modules/camera/look_camera_component.h"
#include "modules/camera/pass_main_camera.h"
#include "modules/camera/rect_transform_copy_position.h"
#include "modules/camera/service_camera.h"
#include "modules/camera/service_look_camera_system.h"

namespace modules::camera {

void RegisterTypes(engine::TypeRegistry& registry) {
  using core::mvvm::ABinding;
  registry.Component<ServiceCamera>("ServiceCamera");
  // `speed` must be above zero, since at zero the follow factor is zero and the camera would never
  // move. `Zoom` and the aspect ratio are not listed because the state computes them while
  // running.
  registry.Component<CameraState>("CameraState")
      .Field("speed", &CameraState::speed, engine::checks::Positive<float>())
      .Field("distance", &CameraState::distance);
  // The margin may be zero, while both zoom limits and `roomSideTop` must be above it.
  registry.Component<CameraFraming>("CameraFraming")
      .Field("built", &CameraFraming::built)
      .Field("deadZone", &CameraFraming::deadZone)
      .Field("margin", &CameraFraming::margin, engine::checks::NotNegative<float>())
      .Field("minZoom", &CameraFraming::minZoom, engine::checks::Positive<float>())
      .Field("maxZoom", &CameraFraming::maxZoom, engine::checks::Positive<float>())
      .Field("room", &CameraFraming::room)
      .Field("roomSideTop", &CameraFraming::roomSideTop, engine::checks::Positive<float>());
  // This zoom multiplies the camera distance: 0.5 brings a distance of 20 down to 10 on a square
  // screen.
  registry.Component<ComponentCameraZoomArea>("ComponentCameraZoomArea")
      .Field("zoom", &ComponentCameraZoomArea::zoom);
  registry.Component<BindFocusCameraState>("BindFocusCameraState").Base<ABinding>();
  // A duration of zero passes the check; only negative ones are refused.
  registry.Component<BindFocusCameraStateOneShot>("BindFocusCameraStateOneShot")
      .Base<ABinding>()
      .Field("duration", &BindFocusCameraStateOneShot::duration,
             engine::checks::NotNegative<float>());
  registry.Component<LookCameraComponent>("LookCameraComponent");
  registry.Component<ServiceLookCameraSystem>("ServiceLookCameraSystem");
  registry.Component<CameraDrag>("CameraDrag")
      .Field("_minBounds", &CameraDrag::_minBounds)
      .Field("_maxBounds", &CameraDrag::_maxBounds)
      .Field("_camera", &CameraDrag::_camera);
  // No fields: the plane distance and sorting layer are constants of the class.
  registry.Component<PassMainCamera>("PassMainCamera");
  registry.Component<RectTransformCopyPosition>("RectTransformCopyPosition")
      .Field("_to", &RectTransformCopyPosition::_to);
}

}  // namespace modules::camera
