/*
 * Each command finishes the running move, then starts one step that samples three curves. They
 * give absolute local positions, so where the object stood at the command does not affect the
 * path.
 */
#include "core/ez_tween/tweening/bind_tween_translate.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenTranslate::OnCommand() {
  tween_.FinishAndRestart().Tween(
      duration, [self = engine::Handle<BindTweenTranslate>(this)](const EZData& data) {
        const float t = data.Linear;
        self->Tf().SetLocalPosition(engine::Vec3(self->xCurve.Evaluate(t), self->yCurve.Evaluate(t),
                                                 self->zCurve.Evaluate(t)));
      });
}

void BindTweenTranslate::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
