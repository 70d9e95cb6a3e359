/*
 * Each command restarts a single step that samples three curves at linear progress. The curves are
 * read through the handle on every tick, so a curve changed mid-run takes effect.
 */
#include "core/ez_tween/tweening/bind_tween_scale.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenScale::OnCommand() {
  tween_.Restart().Tween(
      duration, [self = engine::Handle<BindTweenScale>(this)](const EZData& data) {
        const float t = data.Linear;
        self->Tf().SetLocalScale(engine::Vec3(self->xCurve.Evaluate(t), self->yCurve.Evaluate(t),
                                              self->zCurve.Evaluate(t)));
      });
}

void BindTweenScale::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
