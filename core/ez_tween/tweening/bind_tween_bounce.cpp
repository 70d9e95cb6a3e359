/*
 * Each command restarts the one tween slot with a squash of the owner; destruction stops it.
 */
#include "core/ez_tween/tweening/bind_tween_bounce.h"

#include "core/ez_tween/tweening/tween_steps.h"

namespace core::ez_tween::tweening {

void BindTweenBounce::OnCommand() {
  AddSquash(tween_.Restart(), engine::Handle<engine::GameObject>(&Owner()));
}

void BindTweenBounce::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
