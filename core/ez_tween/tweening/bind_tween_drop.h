#pragma once

#include "core/ez_tween/tweening/tween_group.h"
#include "core/mvvm/a_binding.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::ez_tween::tweening {

// On each command: the object pops in from nothing while it rises 2 units and tilts 45°
// about its forward axis (0.3 s), drops back (0.15 s), plays the effect and squashes.
// Every command starts its own animation.
class BindTweenDrop : public mvvm::ABindingCommand<> {
 public:
  static constexpr float kRiseDuration = 0.3f;
  static constexpr float kFallDuration = 0.15f;
  static constexpr float kRiseHeight = 2.0f;
  static constexpr float kTiltDegrees = 45.0f;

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
