#pragma once

#include "core/ez_tween/tweening/tween_group.h"
#include "core/mvvm/a_binding.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::ez_tween::tweening {

// On each command: a full turn about the vertical axis in 0.5 s with a swell of the scale,
// then the effect, then a squash. Every command starts its own animation.
class BindTweenBounceScaleRotate : public mvvm::ABindingCommand<> {
 public:
  static constexpr float kSpinDuration = 0.5f;

  // Configuration: the effect template (optional).
  engine::Handle<engine::Template> fx;

  const TweenGroup& Tweens() const { return tweens_; }

 protected:
  void OnCommand() override;
  void OnDestroy() override;

 private:
  TweenGroup tweens_;
};

}  // namespace core::ez_tween::tweening
