#pragma once

#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/vec.h"

namespace core::ez_tween::tweening {

// Scales its object to `onTrue` or `onFalse` by the bound flag, overshooting a little on
// arrival; also for the first value, at creation.
class BindTweenToggleScale : public mvvm::ABindingData<bool> {
 public:
  // Configuration.
  float duration = 0.3f;
  engine::Vec3 onTrue{1.0f};
  engine::Vec3 onFalse{0.0f};

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnValue(const bool& value) override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
