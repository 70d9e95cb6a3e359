/*
 * Squashes the owner on a matching payload; any other payload returns before Restart(), so a
 * running squash goes on undisturbed.
 */
#include "core/ez_tween/tweening/bind_tween_bounce_int.h"

#include "core/ez_tween/tweening/tween_steps.h"

namespace core::ez_tween::tweening {

void BindTweenBounceInt::OnCommand(const int& payload) {
  if (payload != _condition) return;
  AddSquash(tween_.Restart(), engine::Handle<engine::GameObject>(&Owner()));
}

void BindTweenBounceInt::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
