#pragma once

#include <cstdint>

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"

namespace modules::joystick {

// Walking with the arrow keys or WASD on a desktop: held keys become Press, Move and
// Release commands through the joystick's listener stack, so every lock applies to them
// as to a finger. A gesture the joystick ends under the keys (a window, a lock) stays
// ended until every key is up.
class KeyboardJoystick : public core::mvvm::KelBehaviour {
 public:
  // The raw deflection of the held keys: x right, y up, length 0 or 1.
  engine::Vec2 HeldDirection() const;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void End();

  bool active_ = false;
  bool blocked_ = false;
  std::uint64_t releaseMark_ = 0;
};

}  // namespace modules::joystick
