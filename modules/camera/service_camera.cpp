/*
 * Holds the focused camera states as a list with the newest in front and lets the front one move
 * the camera late in the frame. `Focus` and the forget calls only edit that list; the camera moves
 * when `OnLateUpdate` hands this service to the active state's `Track`. The service is reachable
 * through its container from creation to destruction.
 */
#include "modules/camera/service_camera.h"

#include <algorithm>

#include "core/dependency_management/kel_locator.h"
#include "engine/objects/transform.h"
#include "engine/presentation/camera.h"
#include "modules/camera/camera_state.h"

namespace modules::camera {

core::dependency_management::SingleContainer<ServiceCamera>& ServiceCamera::Container() {
  return core::dependency_management::KelLocator::Single<ServiceCamera>();
}

CameraState* ServiceCamera::Active() {
  // Dead handles go first, so the front entry is a live state; dropping a dead one uncovers the
  // state focused before it.
  DropDead();
  return states_.empty() ? nullptr : states_.front().Get();
}

void ServiceCamera::Focus(CameraState& state) {
  // Focusing A and then B lists B, A; forgetting B makes A active again.
  states_.push_front(engine::Handle<CameraState>(&state));
}

void ServiceCamera::Forget(CameraState& state) {
  const auto it = std::find_if(states_.begin(), states_.end(),
                               [&state](const auto& s) { return s.Get() == &state; });
  if (it != states_.end()) states_.erase(it);
}

void ServiceCamera::ForgetAll(const CameraState& state) {
  states_.remove_if([&state](const auto& s) { return s.Get() == &state; });
}

bool ServiceCamera::CantSee(const engine::Transform& point) {
  return CantSee(point.Position());
}

bool ServiceCamera::CantSee(const engine::Vec3& point) {
  engine::Camera* camera = Camera();
  // Without a camera every point counts as unseen.
  if (camera == nullptr) return true;
  const engine::Vec3 viewport = camera->WorldToViewportPoint(point);
  // Behind the camera the projection mirrors into the picture; such a point is not seen.
  if (viewport.z <= 0.0f) return true;
  // The edges themselves count as visible: a height of 0.85 is seen, 0.9 is not.
  return viewport.y < kVisibleMinY || viewport.y > kVisibleMaxY || viewport.x < kVisibleMinX ||
         viewport.x > kVisibleMaxX;
}

void ServiceCamera::OnCreate() {
  Container().Attach(engine::Handle<ServiceCamera>(this));
}

void ServiceCamera::OnDestroy() {
  Container().Detach(engine::Handle<ServiceCamera>(this));
}

void ServiceCamera::OnLateUpdate() {
  if (CameraState* state = Active()) state->Track(*this);
}

void ServiceCamera::DropDead() {
  states_.remove_if([](const auto& s) { return !s.Alive(); });
}

}  // namespace modules::camera
