#pragma once

namespace modules::joystick {

// A world object that reacts to a tap on it (a collider on its object is what the tap hits).
class IClickable {
 public:
  virtual ~IClickable() = default;
  virtual void OnClick() = 0;
};

}  // namespace modules::joystick
