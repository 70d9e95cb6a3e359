#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/objects/tracked.h"
#include "engine/presentation/audio_source.h"
#include "engine/world/world.h"
#include "render/audio_mixer.h"
#include "render/audio_output.h"
#include "render/sound_bank.h"

namespace render {

// Makes the world's audio sources heard: the plays they recorded since the last frame
// start one-shots, a looping source that plays unmuted keeps its loop going, and the sound
// setting of a source's one-shot binding silences what it still plays the moment it is
// switched off. Then it keeps the output fed a little ahead of the speaker; while nothing
// sounds it queues nothing.
class AudioPresenter {
 public:
  // The output is kept this far ahead of what it plays.
  static constexpr double kLeadSeconds = 0.06;

  explicit AudioPresenter(AudioOutput& output) : output_(output) {}

  void Update(engine::World& world);

  const AudioMixer& Mixer() const { return mixer_; }
  const AudioOutput& Output() const { return output_; }

 private:
  struct Seen {
    engine::Handle<engine::AudioSource> source;
    std::size_t plays = 0;
  };
  void Listen(const engine::AudioSource& source, bool soundOn);
  void Feed();

  AudioOutput& output_;
  SoundBank bank_;
  AudioMixer mixer_;
  std::unordered_map<AudioMixer::Key, Seen> seen_;
  std::vector<const engine::AudioSource*> found_;
  std::vector<std::int16_t> buffer_;
};

}  // namespace render
