#pragma once

#include <cstdint>
#include <vector>

#include "engine/objects/tracked.h"
#include "sdk/call_log.h"

namespace sdk {

// One request the vibrator received.
struct VibrationCall {
  enum class Kind {
    kOneShot,       // effect: one pulse with an amplitude
    kWaveform,      // effect: segments with amplitudes
    kTimed,         // older devices: one pulse at the fixed strength
    kTimedPattern,  // older devices: off/on segments at the fixed strength
    kCancel,
  };
  Kind kind = Kind::kCancel;
  std::vector<std::int64_t> timings;  // milliseconds; one entry for pulses
  std::vector<int> amplitudes;        // effects only
  int repeat = -1;                    // patterns: index to repeat from, -1 for once

  bool operator==(const VibrationCall&) const = default;
};

// Stand-in for the device's vibrator. Effects with amplitudes exist from system level 26
// on; the plain timed forms exist everywhere. It rejects what the device would reject.
class Vibrator : public engine::Tracked {
 public:
  static constexpr int kEffectsApiLevel = 26;
  static constexpr int kDefaultAmplitude = -1;  // the device's own strength
  static constexpr int kMaxAmplitude = 255;

  Vibrator();

  int ApiLevel() const { return apiLevel_; }
  void SetApiLevel(int level) { apiLevel_ = level; }
  bool HasAmplitudeControl() const { return hasAmplitudeControl_; }
  void SetHasAmplitudeControl(bool has) { hasAmplitudeControl_ = has; }
  bool HasVibrator() const { return hasVibrator_; }
  void SetHasVibrator(bool has) { hasVibrator_ = has; }

  // Effects; throw std::logic_error below kEffectsApiLevel and std::invalid_argument for
  // a negative length, an amplitude outside 1..255 (or the default), or mismatched lists.
  void VibrateOneShot(std::int64_t milliseconds, int amplitude);
  void VibrateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat);
  // Plain forms.
  void Vibrate(std::int64_t milliseconds);
  void Vibrate(std::vector<std::int64_t> pattern, int repeat);
  void Cancel();

  const CallLog<VibrationCall>& Calls() const { return calls_; }

 private:
  // Room kept in each logged call for the segments of a pulse or a short pattern.
  static constexpr std::size_t kKeptSegments = 4;
  static constexpr std::size_t kKeptCalls = 256;

  void RequireEffects(const char* what) const;
  VibrationCall& Record(VibrationCall::Kind kind);

  int apiLevel_ = 33;
  bool hasAmplitudeControl_ = true;
  bool hasVibrator_ = true;
  CallLog<VibrationCall> calls_{kKeptCalls};
};

}  // namespace sdk
