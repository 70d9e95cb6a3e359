#pragma once

#include <cstdint>

namespace sdk {
class Vibrator;
}

namespace core::haptic {

// Turns each haptic type into a vibration of fixed lengths and strengths: effects with
// amplitudes on systems above level 25, the same timings at the device's strength below.
class AndroidTaptic {
 public:
  enum class HapticTypes : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
  };

  static constexpr std::int64_t LightDuration = 20;
  static constexpr std::int64_t MediumDuration = 40;
  static constexpr std::int64_t HeavyDuration = 80;
  static constexpr int LightAmplitude = 40;
  static constexpr int MediumAmplitude = 120;
  static constexpr int HeavyAmplitude = 255;

  AndroidTaptic() = delete;

  static void Haptic(sdk::Vibrator& vibrator, HapticTypes type);
};

}  // namespace core::haptic
