#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/recent_log.h"

namespace engine {

class World;

// The record of a sound emitter: its clip and settings, whether it plays, and the plays it
// was asked for (the most recent ones) so that bindings can be checked without a speaker.
// Sound runs on real time: the time scale does not speed it up.
class AudioSource final : public Component {
 public:
  struct PlayRecord {
    enum class Kind { kPlay, kOneShot };
    Kind kind = Kind::kPlay;
    std::string clip;
    float volume = 1.0f;  // the source's volume times a one-shot's scale
    float pitch = 1.0f;
    bool muted = false;
  };
  static constexpr std::size_t kKeptPlays = 256;

  // Configuration.
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float clipLength = 0.0f;  // seconds at pitch 1; 0: ends at the next frame

  // Plays `clip` from the start (again, when it plays already).
  void Play();
  // Plays `oneShotClip` once over whatever is playing.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  void Stop();
  // The clip started by Play is playing (looping, or not yet at its end).
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip started by Play.
  float Time() const { return time_; }

  const RecentLog<PlayRecord>& Plays() const { return plays_; }
  std::size_t PlayCount() const { return playCount_; }
  void ClearPlays() { plays_.Clear(); }

  // The sources of `world` that are active and enabled, in the order they became so: what
  // makes them heard need not search the hierarchy every frame.
  static const std::vector<AudioSource*>& Live(World& world);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Record(PlayRecord::Kind kind, const std::string& played, float volumeScale);

  bool playing_ = false;
  float time_ = 0.0f;
  RecentLog<PlayRecord> plays_{kKeptPlays};
  std::size_t playCount_ = 0;
};

}  // namespace engine
