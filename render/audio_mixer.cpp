/*
 * Keeps the playing voices in one list and sums them into 16-bit stereo. PlayOnce and Loop append
 * voices, the stop calls erase them by key and kind, and Mix advances them and drops finished
 * one-shots. A voice points to its clip, so the clip must outlive it.
 */
#include "render/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
// Pitches beyond these are not a sound bindings' climb but a mistake.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

// The sign is dropped and the range bounded, so a voice always advances: -1.5 becomes 1.5, 0
// becomes 0.1 and 9 becomes 4.
float SafePitch(float pitch) {
  return std::isfinite(pitch) ? std::clamp(std::abs(pitch), kMinPitch, kMaxPitch) : 1.0f;
}
float SafeVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void AudioMixer::PlayOnce(Key key, const SoundClip& clip, float volume, float pitch) {
  if (clip.samples.empty() || SafeVolume(volume) <= 0.0f) return;
  if (voices_.size() >= kMaxVoices) {
    // Voices are appended, so the first one-shot found is the oldest. Loops are not evicted; if
    // nothing else plays, the new sound is dropped.
    const auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return;
    voices_.erase(oldest);
  }
  voices_.push_back(Voice{&clip, 0.0, SafeVolume(volume), SafePitch(pitch), false, key});
}

void AudioMixer::StopOnce(Key key) {
  std::erase_if(voices_, [key](const Voice& v) { return !v.loop && v.key == key; });
}

void AudioMixer::Loop(Key key, const SoundClip& clip, float volume, float pitch) {
  // A loop already playing keeps its clip and position; another clip passed under the same key has
  // no effect until StopLoop.
  for (Voice& v : voices_) {
    if (v.loop && v.key == key) {
      v.volume = SafeVolume(volume);
      v.pitch = SafePitch(pitch);
      return;
    }
  }
  if (clip.samples.empty()) return;
  voices_.push_back(Voice{&clip, 0.0, SafeVolume(volume), SafePitch(pitch), true, key});
}

void AudioMixer::StopLoop(Key key) {
  std::erase_if(voices_, [key](const Voice& v) { return v.loop && v.key == key; });
}

bool AudioMixer::Looping(Key key) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [key](const Voice& v) { return v.loop && v.key == key; });
}

void AudioMixer::Mix(std::int16_t* out, std::size_t frames) {
  scratch_.assign(frames, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    for (std::size_t i = 0; i < frames; ++i) {
      // Checked before reading, so that the index stays within the clip. The wrap keeps the
      // fraction: position 100.5 in 100 samples becomes 0.5.
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      // Linear interpolation between neighbouring samples keeps raised pitches smooth.
      const auto at = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(at));
      // Past the last sample a loop blends into its first one, and a one-shot into silence.
      const float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
      scratch_[i] += v.volume * (s[at] + (next - s[at]) * frac);
      v.position += v.pitch;
    }
  }
  // Also catches a one-shot that ended exactly with the buffer, so Playing() does not count it.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.position >= static_cast<double>(v.clip->samples.size());
  });
  for (std::size_t i = 0; i < frames; ++i) {
    // A soft limit instead of a hard clip when many sounds meet.
    const float sample = std::tanh(scratch_[i]);
    // tanh stays within -1 and 1, so the value fits 16 bits: a sum of 1.0 becomes about 0.76 and
    // is written as 24955.
    const auto value = static_cast<std::int16_t>(std::lround(sample * 32767.0f));
    out[2 * i] = value;
    out[2 * i + 1] = value;
  }
}

}  // namespace render
