/*
 * Plays nine curves onto the owner's transform in one step per command. Apply() sets position,
 * rotation and scale outright, so nothing of the earlier local transform is kept.
 */
#include "core/ez_tween/tweening/bind_tween_trs.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenTRS::OnCommand() {
  tween_.FinishAndRestart().Tween(duration, [self = engine::Handle<BindTweenTRS>(this)](
                                                const EZData& data) { self->Apply(data.Linear); });
}

void BindTweenTRS::OnDisable() {
  // Takes the animation to its end, so a disabled object is not left halfway.
  tween_.Forward();
}

void BindTweenTRS::OnDestroy() {
  tween_.Stop();
  ABindingCommand::OnDestroy();
}

void BindTweenTRS::Apply(float t) {
  engine::Transform& tf = Tf();
  tf.SetLocalPosition(engine::Vec3(xPos.Evaluate(t), yPos.Evaluate(t), zPos.Evaluate(t)));
  tf.SetLocalEulerAngles(engine::Vec3(xRot.Evaluate(t), yRot.Evaluate(t), zRot.Evaluate(t)));
  tf.SetLocalScale(engine::Vec3(xScale.Evaluate(t), yScale.Evaluate(t), zScale.Evaluate(t)));
}

}  // namespace core::ez_tween::tweening
