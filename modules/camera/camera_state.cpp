/*
 * Keeps the venue's camera on this object's pose. A state reaches the camera service through the
 * locator and asks to be focused or forgotten; the service then calls back into `Track` for the
 * state it follows. `Track` and `Warp` both take the camera's place from `Target`, the first
 * easing toward it and the second jumping there. The pull-back distance is built from the
 * configured distance, the screen's shape and the eased `Zoom`.
 */
#include "modules/camera/camera_state.h"

#include <algorithm>

#include "core/dependency_management/kel_locator.h"
#include "engine/math/bounds.h"
#include "engine/math/math_util.h"
#include "engine/physics/box_collider.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"
#include "modules/camera/camera_framing.h"
#include "modules/camera/component_camera_zoom_area.h"
#include "modules/camera/service_camera.h"

namespace modules::camera {

core::dependency_management::EntitySet<ComponentCameraZoomArea>& CameraState::ZoomAreas() {
  return ComponentCameraZoomArea::Set();
}

ServiceCamera* CameraState::Service() {
  return core::dependency_management::KelLocator::Resolve<ServiceCamera>(true).Get();
}

void CameraState::Focus() {
  if (ServiceCamera* service = Service()) service->Focus(*this);
}

void CameraState::Forget() {
  if (ServiceCamera* service = Service()) service->Forget(*this);
}

// Focusing adds an entry to the service's list even if this state is already there, so one
// `Forget` undoes one `Warp`. `Zoom` is used as it stands and not eased here.
void CameraState::Warp() {
  ServiceCamera* service = Service();
  if (service == nullptr) return;
  service->Focus(*this);
  engine::Transform& camera = service->Tf();
  camera.SetPosition(Target(*service));
  camera.SetRotation(Tf().Rotation());
}

engine::Vec3 CameraState::Target(ServiceCamera& service) {
  CameraFraming* framing = Framing();
  const engine::Camera* lens = service.Camera();
  if (framing == nullptr || lens == nullptr) return Tf().Position() - Tf().Forward() * Distance();
  // The same final distance goes into the framed point and the step back from it, so the two
  // agree.
  const float framedDistance =
      framing->RoomDistance(*this, *lens, Distance() * framing->FitZoom(*this, *lens));
  return framing->FramedPoint(Tf().Position(), *this, *lens, framedDistance) -
         Tf().Forward() * framedDistance;
}

CameraFraming* CameraState::Framing() {
  return Owner().GetComponent<CameraFraming>();
}

float CameraState::TargetZoom() {
  const engine::Vec3 position = Tf().Position();
  for (const auto& handle : ZoomAreas()) {
    ComponentCameraZoomArea* area = handle.Get();
    if (area == nullptr) continue;
    engine::BoxCollider* hitbox = area->Hitbox();
    // The first area in the set that contains the position wins, so overlapping areas are not
    // blended.
    if (hitbox != nullptr && hitbox->WorldBounds().Contains(position)) return area->zoom;
  }
  return 1.0f;
}

void CameraState::Track(ServiceCamera& service) {
  const float s = speed * GetWorld().Time().deltaTime;
  const float factor = engine::Clamp01(s);
  // Zoom moves before `Target` is asked, because `Distance()` reads it. At speed 3 and a frame of
  // 0.02 s the factor is 0.06: a zoom of 1 heading for 2 becomes 1.06.
  Zoom = engine::LerpUnclamped(Zoom, TargetZoom(), factor);

  engine::Transform& camera = service.Tf();
  const engine::Vec3 target = Target(service);
  camera.SetPosition(engine::LerpUnclamped(camera.Position(), target, factor));
  camera.SetRotation(engine::NlerpUnclamped(camera.Rotation(), Tf().Rotation(), s));
}

void CameraState::OnCreate() {
  const engine::Screen& screen = GetWorld().GetScreen();
  // A 1000 by 2000 screen gives 2, so a distance of 20 becomes 40 at zoom 1. A width of zero falls
  // back to 1 instead of dividing by it.
  _aspectRatio = screen.Width() > 0
                     ? static_cast<float>(screen.Height()) / static_cast<float>(screen.Width())
                     : 1.0f;
}

void CameraState::OnDestroy() {
  // Focused twice, it is still gone wholly: nothing may follow a dead state.
  if (ServiceCamera* service = Service()) service->ForgetAll(*this);
}

}  // namespace modules::camera
