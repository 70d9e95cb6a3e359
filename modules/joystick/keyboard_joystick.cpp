/*
 * Turns the held arrow or WASD keys into joystick commands, once per update. The first update with
 * a direction sends Press and then Move, later ones send Move, and the first without a direction
 * sends Release. The joystick's release count, noted at Press, shows when something else has ended
 * the gesture.
 */
#include "modules/joystick/keyboard_joystick.h"

#include "engine/input/input.h"
#include "engine/world/world.h"
#include "modules/joystick/service_joystick.h"

namespace modules::joystick {

engine::Vec2 KeyboardJoystick::HeldDirection() const {
  const engine::Input& input = GetWorld().GetInput();
  const auto held = [&input](engine::Key a, engine::Key b) {
    return input.GetKey(a) || input.GetKey(b) ? 1.0f : 0.0f;
  };
  // Opposite keys cancel: A held together with D gives x = 0, which OnUpdate treats as nothing
  // held.
  const engine::Vec2 raw(
      held(engine::Key::kRight, engine::Key::kD) - held(engine::Key::kLeft, engine::Key::kA),
      held(engine::Key::kUp, engine::Key::kW) - held(engine::Key::kDown, engine::Key::kS));
  // Up with right gives (1, 1), scaled to about (0.71, 0.71), so a diagonal deflects no further
  // than a single key; the zero check avoids dividing by zero.
  const float length = glm::length(raw);
  return length > 0.0f ? raw / length : engine::Vec2(0.0f);
}

void KeyboardJoystick::OnUpdate() {
  ServiceJoystick* joystick = ServiceJoystick::Container().Resolve(true).Get();
  if (joystick == nullptr) return;
  const engine::Vec2 direction = HeldDirection();
  const bool anyHeld = direction != engine::Vec2(0.0f);
  if (!anyHeld) {
    if (active_) joystick->Send(CommandJoystick{JoystickState::Release, engine::Vec2(0.0f)});
    active_ = false;
    blocked_ = false;
    return;
  }
  if (blocked_) return;
  if (active_ && joystick->ReleaseCount() != releaseMark_) {
    // Someone ended the gesture (a lock, a window): wait for the keys to be let go.
    active_ = false;
    blocked_ = true;
    return;
  }
  if (!active_) {
    joystick->Send(CommandJoystick{JoystickState::Press, engine::Vec2(0.0f)});
    active_ = true;
    // With a mark of 4, a lock that forces the pointer up raises the count to 5, and the next
    // update stops sending. The keyboard's own Release goes through Send, which leaves the count
    // alone.
    releaseMark_ = joystick->ReleaseCount();
  }
  joystick->Send(CommandJoystick{JoystickState::Move, ServiceJoystick::RotateToCamera(direction)});
}

void KeyboardJoystick::OnDisable() {
  End();
}

void KeyboardJoystick::End() {
  if (!active_) return;
  active_ = false;
  if (ServiceJoystick* joystick = ServiceJoystick::Container().Resolve(true).Get()) {
    joystick->Send(CommandJoystick{JoystickState::Release, engine::Vec2(0.0f)});
  }
}

}  // namespace modules::joystick
