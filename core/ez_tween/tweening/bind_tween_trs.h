#pragma once

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"

namespace core::ez_tween::tweening {

// On each command, finishes the animation still running, then one step of `duration`
// that sets local position, Euler angles (degrees) and scale from nine curves at the
// step's progress. Disabling finishes the animation at once.
class BindTweenTRS : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  float duration = 0.3f;
  AnimationCurve xPos = AnimationCurve::Constant(0.0f);
  AnimationCurve yPos = AnimationCurve::Constant(0.0f);
  AnimationCurve zPos = AnimationCurve::Constant(0.0f);
  AnimationCurve xRot = AnimationCurve::Constant(0.0f);
  AnimationCurve yRot = AnimationCurve::Constant(0.0f);
  AnimationCurve zRot = AnimationCurve::Constant(0.0f);
  AnimationCurve xScale = AnimationCurve::Constant(1.0f);
  AnimationCurve yScale = AnimationCurve::Constant(1.0f);
  AnimationCurve zScale = AnimationCurve::Constant(1.0f);

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply(float t);

  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
