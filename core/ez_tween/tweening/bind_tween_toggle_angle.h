#pragma once

#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/vec.h"

namespace core::ez_tween::tweening {

// Turns its object to `onTrue` or `onFalse` (local Euler angles) by the command's payload,
// overshooting a little on arrival. A turn still running jumps to its end first.
class BindTweenToggleAngle : public mvvm::ABindingCommand<bool> {
 public:
  // Configuration.
  float duration = 0.3f;
  engine::Vec3 onTrue{0.0f};
  engine::Vec3 onFalse{0.0f};

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand(const bool& payload) override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
