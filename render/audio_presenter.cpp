#include "render/audio_presenter.h"

#include <algorithm>

#include "core/haptic/bind_sound_one_shot.h"
#include "core/haptic/bind_sound_one_shot_accumulative.h"
#include "core/haptic/sound_setting.h"

namespace render {

namespace {

// A burst of plays in one frame (a pile of coins swept at once) is heard as a few.
constexpr std::size_t kMostPlaysAFrame = 4;

// The sound setting of the one-shot bindings beside the source: off when any says off.
bool SoundOn(const engine::GameObject& object) {
  if (const auto* once = object.GetComponent<core::haptic::BindSoundOneShot>();
      once != nullptr && !core::haptic::IsOn(once->soundActive)) {
    return false;
  }
  if (const auto* rising = object.GetComponent<core::haptic::BindSoundOneShotAccumulative>();
      rising != nullptr && !core::haptic::IsOn(rising->soundActive)) {
    return false;
  }
  return true;
}

AudioMixer::Key KeyOf(const engine::AudioSource& source) {
  return reinterpret_cast<AudioMixer::Key>(&source);
}

}  // namespace

void AudioPresenter::Update(engine::World& world) {
  const std::vector<engine::AudioSource*>& live = engine::AudioSource::Live(world);
  found_.assign(live.begin(), live.end());
  // Sources that went away, or whose place another source took, stop sounding.
  std::erase_if(seen_, [this](const auto& entry) {
    const engine::AudioSource* alive = entry.second.source.Get();
    const bool found =
        alive != nullptr && std::find(found_.begin(), found_.end(), alive) != found_.end();
    if (!found) {
      mixer_.StopLoop(entry.first);
      mixer_.StopOnce(entry.first);
    }
    return !found;
  });
  for (const engine::AudioSource* source : found_) Listen(*source, SoundOn(source->Owner()));
  Feed();
}

void AudioPresenter::Listen(const engine::AudioSource& source, bool soundOn) {
  const AudioMixer::Key key = KeyOf(source);
  auto [entry, fresh] = seen_.try_emplace(key);
  if (fresh) {
    entry->second.source =
        engine::Handle<engine::AudioSource>(const_cast<engine::AudioSource*>(&source));
  }
  Seen& seen = entry->second;
  const std::size_t count = source.PlayCount();
  const std::size_t fresher =
      std::min({count - std::min(seen.plays, count), source.Plays().Size(), kMostPlaysAFrame});
  seen.plays = count;
  const auto& plays = source.Plays();
  for (std::size_t i = plays.Size() - fresher; i < plays.Size(); ++i) {
    const engine::AudioSource::PlayRecord& play = plays[i];
    // A loop started by Play is the loop below, not a one-shot.
    if (play.muted || (play.kind == engine::AudioSource::PlayRecord::Kind::kPlay && source.loop)) {
      continue;
    }
    mixer_.PlayOnce(key, bank_.Find(play.clip), play.volume, play.pitch);
  }
  if (!soundOn) mixer_.StopOnce(key);

  if (source.loop && source.IsPlaying() && !source.mute) {
    mixer_.Loop(key, bank_.Find(source.clip), source.volume, source.pitch);
  } else {
    mixer_.StopLoop(key);
  }
}

void AudioPresenter::Feed() {
  const auto lead = static_cast<std::size_t>(kLeadSeconds * SoundBank::kSampleRate);
  const std::size_t pending = output_.Pending();
  if (!mixer_.Playing() || pending >= lead) return;
  const std::size_t frames = lead - pending;
  buffer_.resize(frames * 2);
  mixer_.Mix(buffer_.data(), frames);
  output_.Queue(buffer_.data(), frames);
}

}  // namespace render
