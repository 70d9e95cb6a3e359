#pragma once

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"

namespace core::ez_tween::tweening {

// On each command, restarts one step of `duration` that sets the local scale from three
// curves at the step's progress.
class BindTweenScale : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  float duration = 0.3f;
  AnimationCurve xCurve = AnimationCurve::Constant(1.0f);
  AnimationCurve yCurve = AnimationCurve::Constant(1.0f);
  AnimationCurve zCurve = AnimationCurve::Constant(1.0f);

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand() override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
