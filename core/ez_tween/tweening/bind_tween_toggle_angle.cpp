/*
 * Each command finishes the current turn, then starts one from the present angles to the target
 * its payload picks.
 */
#include "core/ez_tween/tweening/bind_tween_toggle_angle.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenToggleAngle::OnCommand(const bool& payload) {
  // Must come before the angles are read, since finishing the old turn changes the start of the
  // new one.
  EZQueue& queue = tween_.FinishAndRestart();
  const engine::Handle<engine::GameObject> target(&Owner());
  const engine::Vec3 start = Tf().LocalEulerAngles();
  const engine::Vec3 delta = (payload ? onTrue : onFalse) - start;
  queue.Tween(duration, [target, start, delta](const EZData& data) {
    target->Tf().SetLocalEulerAngles(start + delta * data.BackOut());
  });
}

void BindTweenToggleAngle::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
