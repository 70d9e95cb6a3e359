#pragma once

namespace modules::joystick {

// The phase of a joystick gesture.
enum class JoystickState : int { Press = 0, Move = 1, Release = 2 };

}  // namespace modules::joystick
