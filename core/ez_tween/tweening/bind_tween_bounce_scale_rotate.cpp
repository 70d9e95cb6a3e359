/*
 * Each command puts three stages on one queue of the group: a spin with a swell, the effect, then
 * a squash. Queues of earlier commands keep running, so animations can overlap on one transform.
 */
#include "core/ez_tween/tweening/bind_tween_bounce_scale_rotate.h"

#include "core/ez_tween/tweening/tween_steps.h"
#include "engine/math/math_util.h"
#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindTweenBounceScaleRotate::OnCommand() {
  const engine::Handle<engine::GameObject> target(&Owner());
  const engine::Vec3 start = Tf().LocalEulerAngles();
  const engine::Vec3 end = start + engine::Vec3(0.0f, 360.0f, 0.0f);
  EZQueue& queue = tweens_.Spawn();
  queue.Tween(kSpinDuration, [target, start, end](const EZData& data) {
    engine::Transform& tf = target->Tf();
    tf.SetLocalEulerAngles(engine::Lerp(start, end, data.QuintOut()));
    // Sets the scale around 1, whatever scale the object had before.
    tf.SetLocalScale(engine::Vec3(1.0f + data.Bounce()));
  });
  AddEffect(queue, target, fx);
  AddSquash(queue, target);
}

void BindTweenBounceScaleRotate::OnDestroy() {
  tweens_.Stop();
  ABindingCommand::OnDestroy();
}

}  // namespace core::ez_tween::tweening
