/*
 * Turns a haptic type into either one pulse or a wave of pulses and pauses. Haptic picks the
 * lengths and strengths, and Pulse and Wave choose the vibrator call by system level, so level 25
 * still gets plain timings and 26 gets amplitudes.
 */
#include "core/haptic/android_taptic.h"

#include <vector>

#include "sdk/vibrator/vibrator.h"

namespace core::haptic {

namespace {

// The highest system level without vibration effects.
constexpr int kLastLevelWithoutEffects = 25;

// The two lists run in parallel, one amplitude per timing in milliseconds. Timings alternate pause
// and pulse starting with a pause, hence the leading 0, which starts the first pulse at once.
struct Waveform {
  std::vector<std::int64_t> timings;
  std::vector<int> amplitudes;
};

void Pulse(sdk::Vibrator& vibrator, std::int64_t milliseconds, int amplitude) {
  if (vibrator.ApiLevel() > kLastLevelWithoutEffects) {
    vibrator.VibrateOneShot(milliseconds, amplitude);
  } else {
    vibrator.Vibrate(milliseconds);
  }
}

void Wave(sdk::Vibrator& vibrator, Waveform wave) {
  if (vibrator.ApiLevel() > kLastLevelWithoutEffects) {
    // The -1 means the wave plays once and does not repeat.
    vibrator.VibrateWaveform(std::move(wave.timings), std::move(wave.amplitudes), -1);
  } else {
    // Without amplitudes only the alternation tells pulse from pause, so the order of the timings
    // must hold.
    vibrator.Vibrate(std::move(wave.timings), -1);
  }
}

}  // namespace

void AndroidTaptic::Haptic(sdk::Vibrator& vibrator, HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
    case HapticTypes::LightImpact:
      Pulse(vibrator, LightDuration, LightAmplitude);
      return;
    case HapticTypes::MediumImpact:
      Pulse(vibrator, MediumDuration, MediumAmplitude);
      return;
    case HapticTypes::HeavyImpact:
      Pulse(vibrator, HeavyDuration, HeavyAmplitude);
      return;
    case HapticTypes::Success:
      // 20 ms weak, 20 ms pause, 80 ms strong: 120 ms in all.
      Wave(vibrator, {{0, LightDuration, LightDuration, HeavyDuration},
                      {0, LightAmplitude, 0, HeavyAmplitude}});
      return;
    case HapticTypes::Warning:
      Wave(vibrator, {{0, HeavyDuration, LightDuration, MediumDuration},
                      {0, HeavyAmplitude, 0, MediumAmplitude}});
      return;
    case HapticTypes::Failure:
      Wave(vibrator,
           {{0, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration,
             LightDuration, LightDuration},
            {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude}});
      return;
  }
}

}  // namespace core::haptic
