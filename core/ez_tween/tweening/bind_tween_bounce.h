#pragma once

#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"

namespace core::ez_tween::tweening {

// Squashes its object once per command, cutting short the squash before.
class BindTweenBounce : public mvvm::ABindingCommand<> {
 public:
  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand() override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
