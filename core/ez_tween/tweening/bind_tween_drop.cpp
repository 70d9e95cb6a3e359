/*
 * Each command puts a rise, a fall, the effect and a squash on one queue of the group. Rise and
 * fall share the positions and angles captured at the command, so the fall ends where the rise
 * began.
 */
#include "core/ez_tween/tweening/bind_tween_drop.h"

#include "core/ez_tween/tweening/tween_steps.h"
#include "engine/math/math_util.h"
#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenDrop::OnCommand() {
  const engine::Handle<engine::GameObject> target(&Owner());
  engine::Transform& tf = Tf();
  const engine::Vec3 startPos = tf.LocalPosition();
  const engine::Vec3 startAngles = tf.LocalEulerAngles();
  const engine::Vec3 upperPos = startPos + engine::Vec3(0.0f, kRiseHeight, 0.0f);
  const engine::Vec3 upperAngles = startAngles + engine::Vec3(0.0f, 0.0f, kTiltDegrees);
  tf.SetLocalPosition(upperPos);

  EZQueue& queue = tweens_.Spawn();
  queue.Tween(kRiseDuration, [=](const EZData& data) {
    engine::Transform& t = target->Tf();
    t.SetLocalPosition(engine::Lerp(startPos, upperPos, data.QuintOut()));
    t.SetLocalEulerAngles(engine::Lerp(startAngles, upperAngles, data.QuadOut()));
    // Replaces the scale outright on all axes; the fall leaves it where this step ended.
    t.SetLocalScale(engine::Vec3(data.BackOut()));
  });
  queue.Tween(kFallDuration, [=](const EZData& data) {
    engine::Transform& t = target->Tf();
    // The poses of the rise with the ends swapped: from 2 units up and 45 degrees of tilt back to
    // the captured start.
    t.SetLocalPosition(engine::Lerp(upperPos, startPos, data.QuadOut()));
    t.SetLocalEulerAngles(engine::Lerp(upperAngles, startAngles, data.QuadOut()));
  });
  AddEffect(queue, target, fx);
  AddSquash(queue, target);
}

void BindTweenDrop::OnDestroy() {
  tweens_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
