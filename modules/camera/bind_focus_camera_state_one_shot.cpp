/*
 * Each command focuses the camera state, lists it and starts a timed task that later unlists and
 * forgets it. Destruction forgets the states still listed.
 */
#include "modules/camera/bind_focus_camera_state_one_shot.h"

#include <algorithm>
#include <utility>

#include "modules/camera/camera_state.h"

namespace modules::camera {

void BindFocusCameraStateOneShot::OnCommand() {
  CameraState* state = State();
  if (state == nullptr) return;
  state->Focus();
  showing_.emplace_back(state);
  StartTask(ShowFor(engine::Handle<CameraState>(state)));
}

engine::Task<> BindFocusCameraStateOneShot::ShowFor(engine::Handle<CameraState> state) {
  co_await engine::WaitSeconds(duration);
  // Overlapping shows list the same state several times; each wait removes a single entry.
  if (const auto it = std::find(showing_.begin(), showing_.end(), state); it != showing_.end()) {
    showing_.erase(it);
  }
  // The state may have died during the wait.
  if (CameraState* alive = state.Get()) alive->Forget();
}

void BindFocusCameraStateOneShot::OnDestroy() {
  ABindingCommand<>::OnDestroy();
  for (const auto& state : std::exchange(showing_, {})) {
    if (CameraState* alive = state.Get()) alive->Forget();
  }
}

}  // namespace modules::camera
