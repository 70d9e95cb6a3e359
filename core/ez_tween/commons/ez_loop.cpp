/*
 * Drives the transform's scale and rotation from curves through one looping queue that runs
 * between enable and disable.
 */
#include "core/ez_tween/commons/ez_loop.h"

#include "core/ez_tween/ez.h"
#include "engine/objects/transform.h"

namespace core::ez_tween::commons {

void EZLoop::OnEnable() {
  if (_sequence) _sequence->Clear();
  _sequence = EZ::Spawn();
  // The loop step goes first: a tween completing before it would be dropped, not sent back to the
  // tail.
  _sequence->Loop().Tween(duration, [self = engine::Handle<EZLoop>(this)](const EZData& data) {
    self->Apply(data.Linear);
  });
}

void EZLoop::OnDisable() {
  if (_sequence) _sequence->Clear();
}

void EZLoop::OnDestroy() {
  OnDisable();
}

void EZLoop::Apply(float t) {
  engine::Transform& tf = Tf();
  tf.SetLocalScale(engine::Vec3(scaleX.Evaluate(t), scaleY.Evaluate(t), scaleZ.Evaluate(t)));
  tf.SetLocalEulerAngles(engine::Vec3(rotX.Evaluate(t), rotY.Evaluate(t), rotZ.Evaluate(t)) *
                         360.0f);
}

}  // namespace core::ez_tween::commons
