/*
 * Checks vibration requests and logs them as VibrationCall entries. Checks run before the log is
 * touched, so a rejected request throws and leaves no entry. Pulses and cancels refill a slot
 * through Record, while patterns move their vectors in through Add.
 */
#include "sdk/vibrator/vibrator.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace sdk {

namespace {

void CheckTimings(std::span<const std::int64_t> timings) {
  if (std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; })) {
    throw std::invalid_argument("Vibration timings must not be negative");
  }
}

// Zero is refused here, so a one-shot cannot be silent; the waveform skips this check for its off
// segments.
void CheckAmplitude(int amplitude) {
  if (amplitude != Vibrator::kDefaultAmplitude &&
      (amplitude < 1 || amplitude > Vibrator::kMaxAmplitude)) {
    throw std::invalid_argument(fmt::format("Vibration amplitude {} is outside 1..255", amplitude));
  }
}

// -1 plays once. With 3 segments, 0 to 2 pass and 3 throws; an empty pattern accepts only -1.
void CheckRepeat(int repeat, std::size_t count) {
  if (repeat < -1 || repeat >= static_cast<int>(count)) {
    throw std::invalid_argument(
        fmt::format("Vibration repeat index {} is outside the pattern of {}", repeat, count));
  }
}

}  // namespace

void Vibrator::RequireEffects(const char* what) const {
  if (apiLevel_ < kEffectsApiLevel) {
    throw std::logic_error(fmt::format("{} needs system level {}; this device has {}", what,
                                       kEffectsApiLevel, apiLevel_));
  }
}

void Vibrator::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
  RequireEffects("A one-shot vibration effect");
  CheckTimings({&milliseconds, 1});
  CheckAmplitude(amplitude);
  VibrationCall& call = Record(VibrationCall::Kind::kOneShot);
  call.timings.push_back(milliseconds);
  call.amplitudes.push_back(amplitude);
}

void Vibrator::VibrateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes,
                               int repeat) {
  RequireEffects("A waveform vibration effect");
  // Timings and amplitudes pair up by index, so their counts must match.
  if (timings.size() != amplitudes.size()) {
    throw std::invalid_argument(fmt::format("A waveform of {} timings has {} amplitudes",
                                            timings.size(), amplitudes.size()));
  }
  CheckTimings(timings);
  // Waveform segments may be off (0) as well.
  for (const int a : amplitudes) {
    if (a != 0) CheckAmplitude(a);
  }
  CheckRepeat(repeat, timings.size());
  calls_.Add({VibrationCall::Kind::kWaveform, std::move(timings), std::move(amplitudes), repeat});
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
  CheckTimings({&milliseconds, 1});
  // Amplitudes stay empty, as the plain forms carry no strength.
  Record(VibrationCall::Kind::kTimed).timings.push_back(milliseconds);
}

void Vibrator::Vibrate(std::vector<std::int64_t> pattern, int repeat) {
  CheckTimings(pattern);
  CheckRepeat(repeat, pattern.size());
  calls_.Add({VibrationCall::Kind::kTimedPattern, std::move(pattern), {}, repeat});
}

void Vibrator::Cancel() {
  Record(VibrationCall::Kind::kCancel);
}

Vibrator::Vibrator() {
  calls_.Prepare([](VibrationCall& call) {
    // Record's clear() keeps this capacity, so pushing a pulse's single entry needs no new memory.
    call.timings.reserve(kKeptSegments);
    call.amplitudes.reserve(kKeptSegments);
  });
}

VibrationCall& Vibrator::Record(VibrationCall::Kind kind) {
  // Filled in place: a pulse a frame takes nothing from the heap.
  VibrationCall& call = calls_.Next();
  // A slot may still hold an earlier call, so its fields are reset here before the caller pushes
  // its own values. A field added to VibrationCall needs a reset here too.
  call.kind = kind;
  call.timings.clear();
  call.amplitudes.clear();
  call.repeat = -1;
  return call;
}

}  // namespace sdk
