#pragma once

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"

namespace core::ez_tween::tweening {

// On each command, finishes the move still running, then one step of `duration` that
// sets the local position from three curves at the step's progress.
class BindTweenTranslate : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  float duration = 0.3f;
  AnimationCurve xCurve;
  AnimationCurve yCurve;
  AnimationCurve zCurve;

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand() override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
