#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/sound_bank.h"

namespace render {

// Mixes the clips that play into stereo 16-bit frames. A voice is a one-shot, which ends
// with its clip, or a loop, which the owner keeps by its key until it stops it. Pitch
// plays a clip faster and higher, as a record would.
class AudioMixer {
 public:
  using Key = std::uintptr_t;
  // The most voices heard at once; the oldest one-shot gives way to a new one.
  static constexpr std::size_t kMaxVoices = 24;

  // `key` names who played it, so that they can silence it again.
  void PlayOnce(Key key, const SoundClip& clip, float volume, float pitch);
  // Ends the one-shots played under `key` (its loop goes on).
  void StopOnce(Key key);
  // Starts the loop under `key`, or changes its volume and pitch when it plays already.
  void Loop(Key key, const SoundClip& clip, float volume, float pitch);
  void StopLoop(Key key);
  bool Looping(Key key) const;
  void StopAll() { voices_.clear(); }

  // Anything to hear.
  bool Playing() const { return !voices_.empty(); }
  std::size_t VoiceCount() const { return voices_.size(); }

  // Writes `frames` stereo frames (left and right interleaved) and moves the voices on.
  void Mix(std::int16_t* out, std::size_t frames);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    double position = 0.0;  // in samples of the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Key key = 0;
  };
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
};

}  // namespace render
