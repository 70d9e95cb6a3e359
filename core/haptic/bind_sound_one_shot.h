#pragma once

#include <string>

#include "core/haptic/sound_setting.h"
#include "core/mvvm/a_binding.h"

namespace core::haptic {

// Plays `clip` once on this object's audio source, over whatever plays, whenever the bound
// command fires while the sound setting is on.
class BindSoundOneShot : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  SoundSetting soundActive;
  std::string clip;

 protected:
  void OnCommand() override;
};

}  // namespace core::haptic
