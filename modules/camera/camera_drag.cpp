/*
 * Moves the camera late in the frame while the first pointer is held. The first held frame stores
 * the touched world point, and later frames shift the camera to bring that point back under the
 * pointer before clamping to the bounds.
 */
#include "modules/camera/camera_drag.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/objects/transform.h"
#include "engine/presentation/camera.h"
#include "engine/world/world.h"
#include "modules/camera/camera_projection.h"

namespace modules::camera {

void CameraDrag::OnCreate() {
  if (engine::Camera* camera = _camera.Get()) {
    DefaultLocalPosition = camera->OwnerTf().LocalPosition();
  }
}

void CameraDrag::SetLocalPosition(const engine::Vec3& position) {
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  camera->OwnerTf().SetLocalPosition(position);
  _currentPosition = position;
}

engine::Vec3 CameraDrag::PointerWorld(const engine::Camera& camera) const {
  // On the near plane: for the map's orthographic camera any plane in front of it gives
  // the same pan, and this one exists for a perspective camera too.
  return ScreenToWorldPoint(camera, GetWorld().GetInput().PointerPosition(0),
                            camera.NearClipPlane());
}

void CameraDrag::ClampToBounds(engine::Transform& camera) const {
  engine::Vec3 local = camera.LocalPosition();
  // The corners may be configured in either order: std::clamp needs its low bound first, so each
  // axis is sorted. Local z stays as it was.
  local.x = std::clamp(local.x, std::min(_minBounds.x, _maxBounds.x),
                       std::max(_minBounds.x, _maxBounds.x));
  local.y = std::clamp(local.y, std::min(_minBounds.y, _maxBounds.y),
                       std::max(_minBounds.y, _maxBounds.y));
  camera.SetLocalPosition(local);
}

void CameraDrag::OnLateUpdate() {
  if (!IsEnabled || Blocked()) return;
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  engine::Transform& tf = camera->OwnerTf();
  // Letting go drops the stored point, so the next touch starts from its own.
  if (!GetWorld().GetInput().PointerHeld(0)) {
    _origin = engine::kVec3Zero;
    _difference = engine::kVec3Zero;
    _drag = false;
    return;
  }
  const engine::Vec3 p = PointerWorld(*camera);
  // The pointer's offset from the camera. With the camera at x 0 and a touch at 2, the origin is
  // 2; when the pointer reaches 3, the camera goes to 2 - 3 = -1, and -1 + 3 is 2 again.
  _difference = p - tf.Position();
  if (!_drag) {
    _origin = p;
    _drag = true;
  }
  _currentPosition = _origin - _difference;
  tf.SetPosition(_currentPosition);
  ClampToBounds(tf);
}

}  // namespace modules::camera
