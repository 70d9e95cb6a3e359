#include "core/haptic/bind_sound_one_shot_accumulative.h"

#include <algorithm>

#include "engine/presentation/audio_source.h"
#include "engine/world/world.h"

namespace core::haptic {

void BindSoundOneShotAccumulative::OnCommand() {
  if (!IsOn(soundActive)) return;
  auto* source = ResolveComponent<engine::AudioSource>(false);
  if (source == nullptr) return;
  source->PlayOneShot(clip);
  // max after min: a range configured upside down settles on minPitch instead of failing.
  source->pitch = std::max(minPitch, std::min(source->pitch * pitchStep, maxPitch));
  resetTime_ = GetWorld().Time().realtimeSinceStartup + resetDelay;
}

void BindSoundOneShotAccumulative::OnUpdate() {
  if (GetWorld().Time().realtimeSinceStartup < resetTime_) return;
  if (auto* source = ResolveComponent<engine::AudioSource>(false)) source->pitch = 1.0f;
}

}  // namespace core::haptic
