/*
 * Plays the camera sequence that follows a purchase made in the progression window. OnCommand()
 * decides whether to start it and Play() runs it as a timed task. `playing_` keeps a second
 * command from overlapping the first, and `holding_` pairs each joystick registration with one
 * release.
 */
#include "modules/progression/bind_progression_window_feedback.h"

#include "modules/camera/camera_state.h"
#include "modules/joystick/service_joystick.h"
#include "modules/progression/model_progression_window.h"

namespace modules::progression {

// The lookup runs until a view model is found, then never again: even a null result is kept.
// Without a view model yet, the next call tries again.
core::mvvm::ObservableCommand<>* BindProgressionWindowFeedback::Feedback() {
  if (!feedbackLooked_ && !commandFeedback.empty()) {
    if (core::mvvm::AViewModel* vm = VM()) {
      feedbackLooked_ = true;
      feedback_ = vm->GetCommand(commandFeedback);
    }
  }
  return feedback_;
}

camera::CameraState* BindProgressionWindowFeedback::State(bool add) {
  return ResolveComponent<camera::CameraState>(add);
}

void BindProgressionWindowFeedback::HoldJoystick(bool hold) {
  if (holding_ == hold) return;
  joystick::ServiceJoystick* service = joystick::ServiceJoystick::Container().Resolve(true).Get();
  if (service == nullptr) return;
  // Set only once the service is found, so a hold that failed can be tried again.
  holding_ = hold;
  const joystick::JoystickListener listener(this, &BindProgressionWindowFeedback::OnJoystick);
  if (hold) {
    service->Register(listener);
  } else {
    service->Release(listener);
  }
}

void BindProgressionWindowFeedback::OnCommand() {
  // Only a purchase made in the open window is shown: a pad bought on the floor is in view.
  ModelProgressionWindow* window = ModelProgressionWindow::Container().Resolve(true).Get();
  if (playing_ || window == nullptr || !window->Visible().Value()) return;
  window->Hide();
  StartTask(Play());
}

engine::Task<> BindProgressionWindowFeedback::Play() {
  playing_ = true;
  if (camera::CameraState* state = State(true)) state->Focus();
  HoldJoystick(true);
  auto before = engine::WaitSeconds(delayBeforeFeedback);
  co_await before;
  if (auto* feedback = Feedback()) feedback->Emit();
  auto after = engine::WaitSeconds(delayAfterFeedback);
  co_await after;
  if (camera::CameraState* state = State(false)) state->Forget();
  HoldJoystick(false);
  playing_ = false;
}

// Destruction can cut Play() short before its closing steps, so the camera and joystick are handed
// back here.
void BindProgressionWindowFeedback::OnDestroy() {
  if (playing_) {
    if (camera::CameraState* state = State(false)) state->Forget();
    HoldJoystick(false);
  }
  ABindingCommand<>::OnDestroy();
}

}  // namespace modules::progression
