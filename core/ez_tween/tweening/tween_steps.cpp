/*
 * Appends ready-made steps to a tween queue; each lambda copies its handles because it runs after
 * the function that added it has returned.
 */
#include "core/ez_tween/tweening/tween_steps.h"

#include "core/pooling/pooling_ext.h"
#include "engine/objects/transform.h"

namespace core::ez_tween::tweening {

EZQueue& AddSquash(EZQueue& queue, const engine::Handle<engine::GameObject>& target) {
  return queue.Tween(kSquashDuration, [target](const EZData& data) {
    const float b = data.Bounce();
    // A bounce of 1 gives a scale of about (1.33, 0.5, 1.33), and 0 gives exactly 1.
    target->Tf().SetLocalScale(engine::Vec3(1.0f + b / 3.0f, 1.0f - b / 2.0f, 1.0f + b / 3.0f));
  });
}

EZQueue& AddEffect(EZQueue& queue, const engine::Handle<engine::GameObject>& target,
                   const engine::Handle<engine::Template>& fx) {
  // Both the template check and the position are read when the step runs, not when it is added.
  return queue.Call([target, fx] {
    if (!fx.Alive()) return;
    engine::GameObject& object = *target;
    pooling::PoolingExt::PlayOneShot(object.GetWorld(), fx, object.Tf().Position());
  });
}

}  // namespace core::ez_tween::tweening
