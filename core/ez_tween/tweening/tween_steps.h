#pragma once

#include "core/ez_tween/ez_queue.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::ez_tween::tweening {

inline constexpr float kSquashDuration = 0.3f;

// A 0.3 s squash of `target`'s local scale, wider and flatter in the middle, ending at 1.
EZQueue& AddSquash(EZQueue& queue, const engine::Handle<engine::GameObject>& target);
// A 0 s step playing a one-shot of `fx` at `target`'s position, when `fx` is configured.
EZQueue& AddEffect(EZQueue& queue, const engine::Handle<engine::GameObject>& target,
                   const engine::Handle<engine::Template>& fx);

}  // namespace core::ez_tween::tweening
