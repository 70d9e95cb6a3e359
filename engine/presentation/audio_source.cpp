/*
 * Tracks how far a sound has played and logs each play request. Enabling joins the world's live
 * list and may start playback, each update moves the time on, and disabling leaves the list and
 * stops.
 */
#include "engine/presentation/audio_source.h"

#include <cmath>

#include "engine/world/live_list.h"
#include "engine/world/world.h"

namespace engine {

const std::vector<AudioSource*>& AudioSource::Live(World& world) {
  return LiveList<AudioSource>::Of(world);
}

void AudioSource::Play() {
  playing_ = true;
  time_ = 0.0f;
  Record(PlayRecord::Kind::kPlay, clip, 1.0f);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  Record(PlayRecord::Kind::kOneShot, oneShotClip, volumeScale);
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void AudioSource::OnEnable() {
  LiveList<AudioSource>::Of(GetWorld()).push_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnUpdate() {
  if (!playing_) return;
  // The absolute value keeps time moving forward at a negative pitch: -2 over 0.1 s adds 0.2 s.
  time_ += GetWorld().Time().unscaledDeltaTime * std::abs(pitch);
  if (loop) {
    // Without the length guard, fmod by zero would turn the time into NaN.
    if (clipLength > 0.0f) time_ = std::fmod(time_, clipLength);
  } else if (time_ >= clipLength) {
    Stop();
  }
}

void AudioSource::OnDisable() {
  std::erase(LiveList<AudioSource>::Of(GetWorld()), this);
  Stop();
}

void AudioSource::Record(PlayRecord::Kind kind, const std::string& played, float volumeScale) {
  // Filled in place: the clip's name goes into the slot's kept text.
  PlayRecord& play = plays_.Next();
  play.kind = kind;
  play.clip.assign(played);
  play.volume = volume * volumeScale;
  play.pitch = pitch;
  play.muted = mute;
  ++playCount_;
}

}  // namespace engine
