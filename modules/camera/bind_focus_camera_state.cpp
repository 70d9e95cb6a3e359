/*
 * Turns a bound bool into calls on the camera state: true focuses it, false forgets it, and
 * without a state nothing happens.
 */
#include "modules/camera/bind_focus_camera_state.h"

#include "modules/camera/camera_state.h"

namespace modules::camera {

CameraState* BindFocusCameraState::State() {
  return ResolveComponent<CameraState>(true);
}

void BindFocusCameraState::OnValue(const bool& value) {
  CameraState* state = State();
  if (state == nullptr) return;
  if (value) {
    state->Focus();
  } else {
    state->Forget();
  }
}

}  // namespace modules::camera
