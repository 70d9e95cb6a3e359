/*
 * Describes the haptic service, the haptic and sound bindings and the pattern names to the type
 * registry, tying each configurable field to a text name. Fields that hold running state, such as
 * the service's ready time or the stored bound flag, are left out.
 */
#include "core/haptic/haptic_types.h"

#include <typeinfo>

#include "core/haptic/bind_haptic.h"
#include "core/haptic/bind_sound_active.h"
#include "core/haptic/bind_sound_one_shot.h"
#include "core/haptic/bind_sound_one_shot_accumulative.h"
#include "core/haptic/haptic_pattern.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/mvvm/a_binding.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "engine/presentation/audio_source.h"

namespace core::haptic {

namespace {

void RegisterAudioSource(engine::TypeRegistry& registry) {
  using engine::AudioSource;
  // A record registered earlier is kept whole and none of the fields below are added to it, so
  // whichever registration runs first decides what the audio source exposes.
  if (registry.FindByType(typeid(AudioSource)) != nullptr) return;
  registry.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("clipLength", &AudioSource::clipLength);
}

}  // namespace

void RegisterHapticTypes(engine::TypeRegistry& registry) {
  using mvvm::ABinding;
  // A pattern added to the enumeration needs a line here as well as a case in
  // ServiceKelHaptic::Pattern, which throws for values it does not handle.
  registry.Enum<HapticPattern>("HapticPattern")
      .Value("Light", HapticPattern::Light)
      .Value("Medium", HapticPattern::Medium)
      .Value("Heavy", HapticPattern::Heavy)
      .Value("Selection", HapticPattern::Selection)
      .Value("Success", HapticPattern::Success)
      .Value("Warning", HapticPattern::Warning)
      .Value("Failure", HapticPattern::Failure);
  registry.Component<ServiceKelHaptic>("ServiceKelHaptic")
      .Field("hapticEnabled", &ServiceKelHaptic::hapticEnabled);
  // The bindings here list just their own fields; the property name they bind by is declared in
  // ABinding, which is named as their base.
  registry.Component<BindHaptic>("BindHaptic")
      .Base<ABinding>()
      .Field("pattern", &BindHaptic::pattern);
  registry.Component<BindSoundOneShot>("BindSoundOneShot")
      .Base<ABinding>()
      .Field("soundActive", &BindSoundOneShot::soundActive)
      .Field("clip", &BindSoundOneShot::clip);
  // Only resetDelay carries a check. A pitch range given upside down is accepted here and handled
  // in OnCommand: with minPitch 2 and maxPitch 0.5 the pitch becomes 2.
  registry.Component<BindSoundOneShotAccumulative>("BindSoundOneShotAccumulative")
      .Base<ABinding>()
      .Field("soundActive", &BindSoundOneShotAccumulative::soundActive)
      .Field("clip", &BindSoundOneShotAccumulative::clip)
      .Field("pitchStep", &BindSoundOneShotAccumulative::pitchStep)
      .Field("resetDelay", &BindSoundOneShotAccumulative::resetDelay,
             engine::checks::NotNegative<float>())
      .Field("minPitch", &BindSoundOneShotAccumulative::minPitch)
      .Field("maxPitch", &BindSoundOneShotAccumulative::maxPitch);
  registry.Component<BindSoundActive>("BindSoundActive")
      .Base<ABinding>()
      .Field("musicActive", &BindSoundActive::musicActive);
  RegisterAudioSource(registry);
}

}  // namespace core::haptic
