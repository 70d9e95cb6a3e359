/*
 * Starts an animator state, or only watches for one, and returns a coroutine that polls the
 * animator once per frame. The three public methods differ only in what they do before handing
 * over to WaitForState, which holds a tracked handle because the animator may be destroyed between
 * frames.
 */
#include "core/utils/animator_utils.h"

#include <utility>

#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"

namespace core::utils {

namespace {
constexpr float kPlayedThrough = 0.99f;

engine::Task<> WaitForState(engine::Handle<engine::Animator> animator, int hash, int layer,
                            AnimatorUtils::Callback callback) {
  // Without the HasState test, an unknown hash would keep the first loop polling for as long as
  // the animator lives.
  if (!animator || !animator->HasState(layer, hash)) co_return;
  while (animator && animator->GetCurrentAnimatorStateInfo(layer).shortNameHash != hash) {
    co_await engine::NextFrame();
  }
  // The loop above also ends when the animator dies, and the callback is then skipped.
  if (!animator) co_return;
  if (callback) callback();
  while (animator) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    // Leaving the state early ends the wait too, so completion does not prove that it played
    // through.
    if (info.shortNameHash != hash || info.normalizedTime >= kPlayedThrough) break;
    co_await engine::NextFrame();
  }
}
}  // namespace

engine::Task<> AnimatorUtils::PlayAnimationAsync(engine::Animator& animator, int hash, int layer,
                                                 Callback callback) {
  // This is a plain function, not a coroutine, so Play runs during the call itself.
  animator.Play(hash, layer);
  return WaitForState(engine::Handle<engine::Animator>(&animator), hash, layer,
                      std::move(callback));
}

engine::Task<> AnimatorUtils::PlayAnimationCrossFadeAsync(engine::Animator& animator, int hash,
                                                          int layer, float crossFade,
                                                          Callback callback) {
  animator.CrossFade(hash, crossFade, layer);
  return WaitForState(engine::Handle<engine::Animator>(&animator), hash, layer,
                      std::move(callback));
}

engine::Task<> AnimatorUtils::PlayAnimationBaseAsync(engine::Animator& animator, int hash,
                                                     int layer, Callback callback) {
  return WaitForState(engine::Handle<engine::Animator>(&animator), hash, layer,
                      std::move(callback));
}

}  // namespace core::utils
