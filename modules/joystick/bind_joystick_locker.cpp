/*
 * Registers or releases a joystick listener as the bound bool changes.
 */
#include "modules/joystick/bind_joystick_locker.h"

#include "modules/joystick/service_joystick.h"

namespace modules::joystick {

void BindJoystickLocker::OnValue(const bool& value) {
  ServiceJoystick* joystick = ServiceJoystick::Container().Resolve(true).Get();
  if (joystick == nullptr) return;
  // Built from the same object and method each time, so Release names the listener Register added.
  const JoystickListener listener(this, &BindJoystickLocker::OnJoystick);
  if (value) {
    joystick->Register(listener);
  } else {
    joystick->Release(listener);
  }
}

void BindJoystickLocker::OnJoystick(CommandJoystick /*command*/) {}

}  // namespace modules::joystick
