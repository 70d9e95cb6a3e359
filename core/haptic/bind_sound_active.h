#pragma once

#include "core/haptic/sound_setting.h"
#include "core/mvvm/a_binding.h"
#include "engine/objects/subscription.h"

namespace core::haptic {

// Mutes this object's audio source unless both the bound flag and the music setting are
// on: music and looping sounds that belong to a state (a machine working, a level playing).
class BindSoundActive : public mvvm::ABindingData<bool> {
 public:
  // Configuration.
  SoundSetting musicActive;

 protected:
  void OnValue(const bool& value) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  bool value_ = false;
  engine::Subscription music_;
};

}  // namespace core::haptic
