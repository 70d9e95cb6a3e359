#pragma once

#include "engine/math/vec.h"
#include "modules/joystick/joystick_state.h"

namespace modules::joystick {

// One joystick command. `value` is a ground-plane direction in world axes (x is world X,
// y is world Z), already turned to the camera's heading, of length 0 to 1; it is zero in
// Press and Release commands.
struct CommandJoystick {
  JoystickState state = JoystickState::Release;
  engine::Vec2 value{0.0f};
};

}  // namespace modules::joystick
