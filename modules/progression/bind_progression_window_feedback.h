#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/observable_command.h"
#include "engine/async/task.h"
#include "modules/joystick/command_joystick.h"

namespace modules::camera {
class CameraState;
}

namespace modules::progression {

// Shows what a purchase in the progression window built: when the bound command fires
// while the window is open, the window closes, the camera flies to this object's camera
// state and holds the character, the view model's `commandFeedback` plays, and then the
// camera and the character are handed back.
class BindProgressionWindowFeedback : public core::mvvm::ABindingCommand<> {
 public:
  // Configuration.
  std::string commandFeedback;  // a command of the view model; none plays nothing
  float delayBeforeFeedback = 1.0f;
  float delayAfterFeedback = 1.0f;

  bool Playing() const { return playing_; }

 protected:
  void OnCommand() override;
  void OnDestroy() override;

 private:
  engine::Task<> Play();
  core::mvvm::ObservableCommand<>* Feedback();
  camera::CameraState* State(bool add);
  void HoldJoystick(bool hold);
  void OnJoystick(joystick::CommandJoystick /*command*/) {}

  core::mvvm::ObservableCommand<>* feedback_ = nullptr;
  bool feedbackLooked_ = false;
  bool playing_ = false;
  bool holding_ = false;
};

}  // namespace modules::progression
