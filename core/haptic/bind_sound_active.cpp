/*
 * Recomputes the mute flag from both inputs whenever either one changes.
 */
#include "core/haptic/bind_sound_active.h"

#include "engine/presentation/audio_source.h"

namespace core::haptic {

void BindSoundActive::OnValue(const bool& value) {
  // Stored first, because Apply reads the field and a later music change needs it again.
  value_ = value;
  Apply();
}

void BindSoundActive::OnEnable() {
  if (musicActive.Alive()) {
    music_ = musicActive->Observable().Subscribe([this](const bool& /*on*/) { Apply(); });
  } else {
    // With no setting to subscribe to, the mute flag still has to be brought up to date here.
    Apply();
  }
}

void BindSoundActive::OnDisable() {
  music_.Reset();
}

void BindSoundActive::Apply() {
  if (auto* source = ResolveComponent<engine::AudioSource>(false)) {
    source->mute = !(value_ && IsOn(musicActive));
  }
}

}  // namespace core::haptic
