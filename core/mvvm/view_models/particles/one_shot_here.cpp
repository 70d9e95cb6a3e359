#include "core/mvvm/view_models/particles/one_shot_here.h"

#include "core/pooling/pooling_ext.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"

namespace core::mvvm::view_models::particles {

void PlayOneShotHere(const engine::Transform& at, const engine::Handle<engine::Template>& fx) {
  if (!fx.Alive()) return;
  // The effect is placed and played inside the call; its return to the pool runs on the
  // world's own tasks, so nothing here waits for it.
  static_cast<void>(pooling::PoolingExt::PlayOneShot(at.Owner().GetWorld(), fx, at.Position(),
                                                     at.Rotation(), at.LossyScale()));
}

}  // namespace core::mvvm::view_models::particles
