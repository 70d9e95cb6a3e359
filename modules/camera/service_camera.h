#pragma once

#include <list>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "engine/presentation/camera.h"

namespace modules::camera {

class CameraState;

// The venue's camera. It follows the first of its focused states; a later focus wins and
// forgetting it hands the camera back to the one below.
class ServiceCamera : public core::mvvm::KelBehaviour {
 public:
  // The part of the viewport that counts as visible: the top of the screen is left to the
  // interface.
  static constexpr float kVisibleMinX = 0.05f;
  static constexpr float kVisibleMaxX = 0.95f;
  static constexpr float kVisibleMinY = 0.0f;
  static constexpr float kVisibleMaxY = 0.85f;

  static core::dependency_management::SingleContainer<ServiceCamera>& Container();

  // The camera on this object.
  engine::Camera* Camera() { return ResolveComponent<engine::Camera>(false); }

  // Focused states, the active one first; a state focused twice is listed twice.
  const std::list<engine::Handle<CameraState>>& States() const { return states_; }
  // The state the camera follows, if any.
  CameraState* Active();

  void Focus(CameraState& state);
  // Removes the first occurrence.
  void Forget(CameraState& state);
  // Removes every occurrence (a state that dies).
  void ForgetAll(const CameraState& state);

  bool CantSee(const engine::Transform& point);
  bool CantSee(const engine::Vec3& point);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  // Drops states that died without forgetting themselves.
  void DropDead();

  std::list<engine::Handle<CameraState>> states_;
};

}  // namespace modules::camera
