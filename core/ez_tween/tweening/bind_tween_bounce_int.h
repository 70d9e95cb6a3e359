#pragma once

#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"

namespace core::ez_tween::tweening {

// Squashes its object when the command's payload equals `_condition`, cutting short the
// squash before.
class BindTweenBounceInt : public mvvm::ABindingCommand<int> {
 public:
  // Configuration.
  int _condition = 0;

  const TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnCommand(const int& payload) override;
  void OnDestroy() override;

 private:
  TweenSlot tween_;
};

}  // namespace core::ez_tween::tweening
