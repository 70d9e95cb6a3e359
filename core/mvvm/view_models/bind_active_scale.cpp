/*
 * A new value starts a tween from the object's present scale to one or zero, and the tween's last
 * call sets the final active state.
 */
#include "core/mvvm/view_models/bind_active_scale.h"

#include <algorithm>

#include "core/pooling/pooling_ext.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"

namespace core::mvvm::view_models {

void BindActiveScale::OnValue(const bool& value) {
  const bool show = value != invert;
  // Hiding animates too, so the object has to be active while it shrinks.
  Owner().SetActive(true);
  const engine::Vec3 start = Tf().LocalScale();
  // Full size means scale 1 on each axis, whatever scale the object had before.
  const engine::Vec3 end = show ? engine::kVec3One : engine::kVec3Zero;
  const engine::Handle<engine::Template>& fx = show ? fxShow : fxHide;
  if (fx.Alive()) pooling::PoolingExt::PlayOneShot(GetWorld(), fx, Tf().Position());
  const engine::Handle<engine::GameObject> target(&Owner());
  tween_.Restart()
      .Tween(
          duration,
          [target, start, end](const ez_tween::EZData& data) {
            target->Tf().SetLocalScale(glm::mix(start, end, std::clamp(data.Linear, 0.0f, 1.0f)));
          })
      .Call([target, show] { target->SetActive(show); });
}

void BindActiveScale::OnDestroy() {
  // The tween's callbacks use the object without checking that it is alive, so they are stopped
  // before the base teardown.
  tween_.Stop();
  ABindingData::OnDestroy();
}

}  // namespace core::mvvm::view_models
