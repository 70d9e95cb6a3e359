/*
 * Adds a fixed turn to the local rotation in each late update while the last value received was
 * true.
 */
#include "core/ez_tween/tweening/bind_toggle_rotator.h"

#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

void BindToggleRotator::OnLateUpdate() {
  if (!value_) return;
  engine::Transform& tf = Tf();
  tf.SetLocalRotation(tf.LocalRotation() * engine::QuatFromEuler(eulerStep));
}

}  // namespace core::ez_tween::tweening
