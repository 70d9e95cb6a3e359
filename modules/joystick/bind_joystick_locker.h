#pragma once

#include "core/mvvm/a_binding.h"
#include "modules/joystick/command_joystick.h"

namespace modules::joystick {

// Locks the character while the bound bool is true: a do-nothing listener on top of the
// joystick's stack swallows every command. Either way the current drag is ended, so a
// finger that stays down must be lifted and pressed again.
class BindJoystickLocker : public core::mvvm::ABindingData<bool> {
 public:
  void OnValue(const bool& value) override;

 private:
  void OnJoystick(CommandJoystick command);
};

}  // namespace modules::joystick
