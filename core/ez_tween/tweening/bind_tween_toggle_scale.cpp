/*
 * Each bound value restarts the slot with a tween from the present scale to the target for that
 * value.
 */
#include "core/ez_tween/tweening/bind_tween_toggle_scale.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenToggleScale::OnValue(const bool& value) {
  EZQueue& queue = tween_.Restart();
  const engine::Handle<engine::GameObject> target(&Owner());
  const engine::Vec3 start = Tf().LocalScale();
  const engine::Vec3 delta = (value ? onTrue : onFalse) - start;
  queue.Tween(duration, [target, start, delta](const EZData& data) {
    // BackOut passes 1 before it settles: going from 0 to 1, the scale briefly exceeds 1.
    target->Tf().SetLocalScale(start + delta * data.BackOut());
  });
}

void BindTweenToggleScale::OnDestroy() {
  tween_.Stop();
  ABindingData::OnDestroy();
}

}  // namespace core::ez_tween::tweening
