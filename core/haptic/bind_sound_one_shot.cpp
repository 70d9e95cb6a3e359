/*
 * Tests the sound setting on each command, then plays if the object has an audio source.
 */
#include "core/haptic/bind_sound_one_shot.h"

#include "engine/presentation/audio_source.h"

namespace core::haptic {

void BindSoundOneShot::OnCommand() {
  if (!IsOn(soundActive)) return;
  if (auto* source = ResolveComponent<engine::AudioSource>(false)) source->PlayOneShot(clip);
}

}  // namespace core::haptic
