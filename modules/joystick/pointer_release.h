#pragma once

namespace modules::joystick {

// What a full-screen advert needs of the joystick: let go of a held touch, so the
// character does not keep walking behind the advert. The joystick service registers
// itself under this key in the locator.
class PointerRelease {
 public:
  virtual ~PointerRelease() = default;
  virtual void ForcePointerUp() = 0;
};

}  // namespace modules::joystick
