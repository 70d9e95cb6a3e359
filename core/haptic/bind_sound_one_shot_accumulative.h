#pragma once

#include <string>

#include "core/haptic/sound_setting.h"
#include "core/mvvm/a_binding.h"

namespace core::haptic {

// Plays `clip` once per command and raises the source's pitch by `pitchStep` each time
// (kept between `minPitch` and `maxPitch`), so rapid repeats climb; after `resetDelay`
// seconds of real time without a play the pitch is 1 again.
class BindSoundOneShotAccumulative : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  SoundSetting soundActive;
  std::string clip;
  float pitchStep = 1.05f;
  float resetDelay = 1.0f;
  float minPitch = 0.5f;
  float maxPitch = 2.0f;

  // The real time at which the pitch goes back to 1.
  double ResetTime() const { return resetTime_; }

 protected:
  void OnCommand() override;
  void OnUpdate() override;

 private:
  double resetTime_ = 0.0;
};

}  // namespace core::haptic
