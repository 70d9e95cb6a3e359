#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// A mono clip at the bank's sample rate, samples between -1 and 1.
struct SoundClip {
  std::vector<float> samples;
  float Seconds() const;
};

// The game's sounds, synthesised at start so that no sound files are needed: a coin's
// chime, a purchase, the level-up fanfare, a served order's bell, a button's click and the
// music loop. Clip names are matched by the words in them, as sprite names are.
class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;
  enum class Sound { kCoin, kPurchase, kFanfare, kServe, kClick, kMusic };

  SoundBank();

  // The clip a name asks for ("coin_pickup", "LevelUp", "music_cafe"); a name that names
  // none of them clicks, so that every play is heard.
  const SoundClip& Find(std::string_view clipName) const;
  const SoundClip& Get(Sound sound) const { return clips_.at(sound); }
  static Sound SoundFor(std::string_view clipName);

 private:
  std::map<Sound, SoundClip> clips_;
};

}  // namespace render
