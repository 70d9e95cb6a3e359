#pragma once

#include <functional>

#include "engine/async/task.h"

namespace engine {
class Animator;
}

namespace core::utils {

// Waiting for an animator state to play through, as tasks of the frame loop.
class AnimatorUtils {
 public:
  using Callback = std::function<void()>;

  // Plays state `hash` on `layer` now, then waits as PlayAnimationBaseAsync does.
  static engine::Task<> PlayAnimationAsync(engine::Animator& animator, int hash, int layer,
                                           Callback callback = {});
  // Cross-fades to state `hash` over `crossFade` (normalised time) now, then waits.
  static engine::Task<> PlayAnimationCrossFadeAsync(engine::Animator& animator, int hash, int layer,
                                                    float crossFade, Callback callback = {});
  // Waits, a frame at a time, until `layer` is in state `hash`, calls `callback`, then
  // waits until the state reaches normalised time 0.99 or is left. Completes at once
  // when the layer has no such state (it would never come) or the animator is gone.
  static engine::Task<> PlayAnimationBaseAsync(engine::Animator& animator, int hash, int layer,
                                               Callback callback = {});
};

}  // namespace core::utils
