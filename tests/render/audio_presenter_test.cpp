/*
 * Checks the path from audio sources to the output: clip names pick a sound, the mixer plays
 * voices, and the presenter matches those voices to the sources in the world. The name, bank and
 * mixer tests run alone. The presenter tests change a source, call Frame and then look at the
 * mixer's voices or at what reached the recording output. Changes to a source show up only after
 * the next Frame.
 */
#include "render/audio_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/haptic/bind_sound_one_shot.h"
#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/audio_source.h"
#include "render/audio_mixer.h"
#include "render/sound_bank.h"

namespace render {
namespace {

using core::mvvm::bindings::sounds::ScriptableBool;

// Takes everything at once and plays it at once, so that every frame asks for more.
class RecordingOutput final : public AudioOutput {
 public:
  std::size_t Pending() const override { return 0; }
  std::string Name() const override { return "recording"; }
  // The peak over everything written so far; it is not reset between frames.
  float Loudest() const { return loudest_; }

 protected:
  void Write(const std::int16_t* samples, std::size_t frames) override {
    // Samples are interleaved stereo, so a count of frames covers twice as many values.
    for (std::size_t i = 0; i < frames * 2; ++i) {
      // Scales 16-bit samples so that 32767 reads as 1.0.
      loudest_ = std::max(loudest_, std::abs(static_cast<float>(samples[i]) / 32767.0f));
    }
  }

 private:
  float loudest_ = 0.0f;
};

struct SoundCase {
  const char* clip;
  SoundBank::Sound sound;
};

class SoundNameTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundNameTest, ClipNamesFindTheSoundTheyAskFor) {
  EXPECT_EQ(SoundBank::SoundFor(GetParam().clip), GetParam().sound);
}

// The table mixes exact words, words inside longer names and a capitalised name. "whatever"
// matches nothing and falls back to the click.
INSTANTIATE_TEST_SUITE_P(Names, SoundNameTest,
                         ::testing::Values(SoundCase{"coin_pickup", SoundBank::Sound::kCoin},
                                           SoundCase{"Purchase", SoundBank::Sound::kPurchase},
                                           SoundCase{"level_up", SoundBank::Sound::kFanfare},
                                           SoundCase{"order_paid", SoundBank::Sound::kServe},
                                           SoundCase{"music_cafe", SoundBank::Sound::kMusic},
                                           SoundCase{"button_click", SoundBank::Sound::kClick},
                                           SoundCase{"whatever", SoundBank::Sound::kClick}));

TEST(SoundBankTest, EffectsAreShortAndTheMusicIsALoopThatNeverClips) {
  const SoundBank bank;
  for (const auto sound :
       {SoundBank::Sound::kCoin, SoundBank::Sound::kPurchase, SoundBank::Sound::kFanfare,
        SoundBank::Sound::kServe, SoundBank::Sound::kClick}) {
    const SoundClip& clip = bank.Get(sound);
    EXPECT_GT(clip.Seconds(), 0.02f);
    EXPECT_LT(clip.Seconds(), 2.0f);
  }
  EXPECT_GT(bank.Get(SoundBank::Sound::kMusic).Seconds(), 8.0f);
  for (const auto sound :
       {SoundBank::Sound::kCoin, SoundBank::Sound::kFanfare, SoundBank::Sound::kMusic}) {
    float loudest = 0.0f;
    for (const float s : bank.Get(sound).samples) loudest = std::max(loudest, std::abs(s));
    // The lower bound catches a sound that is nearly silent; the upper one keeps samples within
    // full scale.
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
  }
}

// Counts output frames by mixing one at a time until the voice ends. A clip of 1000 samples at
// pitch 2 advances two samples per frame and lasts 500.
TEST(AudioMixerTest, AHigherPitchPlaysTheClipFasterAndItEnds) {
  SoundClip clip{std::vector<float>(1000, 0.5f)};
  auto framesHeard = [&](float pitch) {
    AudioMixer mixer;
    mixer.PlayOnce(1, clip, 1.0f, pitch);
    std::int16_t out[2];
    int frames = 0;
    // The cap of 5000 ends the loop even if the voice never finishes, turning a hang into a failed
    // comparison.
    while (mixer.Playing() && frames < 5000) {
      mixer.Mix(out, 1);
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(framesHeard(1.0f), 1000);
  EXPECT_EQ(framesHeard(2.0f), 500);
  // The pitch is 1.1025. Frame index 907 reads at 907 x 1.1025 = 999.97, still inside the clip,
  // and the next would be past 1000, so 908 frames are heard.
  EXPECT_EQ(framesHeard(1.05f * 1.05f), 908);
}

class AudioPresenterTest : public ::testing::Test {
 protected:
  AudioPresenterTest() {
    sound_.SetGuid("sound");
    // Guid and initial value are set before OnLoaded, so the setting starts out as on.
    sound_.initialValue = true;
    engine::AssetContext context{prefs_, nullptr, "settings.json"};
    sound_.OnLoaded(context);
  }

  engine::AudioSource& Source(const std::string& name) {
    engine::GameObject& object = world_.CreateObject(name);
    return object.AddComponent<engine::AudioSource>();
  }
  engine::AudioSource& Music(const std::string& name) {
    engine::AudioSource& music = Source(name);
    music.clip = "music";
    music.loop = true;
    music.clipLength = 16.0f;
    return music;
  }
  // The world goes first, so the presenter sees the sources as this frame left them.
  void Frame() {
    world_.Frame(1.0f / 60.0f);
    presenter_.Update(world_);
  }

  engine::MemoryPrefs prefs_;
  ScriptableBool sound_;
  engine::World world_;
  RecordingOutput output_;
  // Built from output_, which must therefore stay declared above it.
  AudioPresenter presenter_{output_};
};

TEST_F(AudioPresenterTest, NothingQueuedUntilASourcePlaysThenItsSoundIsQueued) {
  engine::AudioSource& coin = Source("Coin");
  Frame();
  EXPECT_EQ(output_.QueuedFrames(), 0u);
  coin.PlayOneShot("coin_pickup");
  Frame();
  EXPECT_GT(output_.QueuedFrames(), 0u);
  EXPECT_GT(output_.Loudest(), 0.1f);
  // The chime ends by itself and the output goes quiet.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(presenter_.Mixer().Playing());
}

TEST_F(AudioPresenterTest, ALoopPlaysWhileUnmutedAndStopsTheFrameItIsMuted) {
  engine::AudioSource& music = Music("Music");
  music.Play();
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 1u);
  music.mute = true;
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 0u);
  // No second Play is needed: muting removed the voice but left the source playing, so unmuting
  // brings the loop back.
  music.mute = false;
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 1u);
  // A source that goes away takes its loop with it.
  world_.DestroyImmediate(music.Owner());
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 0u);
}

TEST_F(AudioPresenterTest, ALoopUnderAnObjectSwitchedOffIsSilentUntilItIsBackOn) {
  engine::GameObject& room = world_.CreateObject("Room");
  engine::AudioSource& music = Music("Music");
  music.Owner().SetParent(&room);
  // The flag matters for the later reactivation; the first start comes from the explicit Play
  // below.
  music.playOnAwake = true;
  music.Play();
  // A source made after the first frame is heard as well as one that was there before.
  Frame();
  engine::AudioSource& later = Music("Later");
  later.Play();
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 2u);
  room.SetActive(false);
  Frame();
  // The voice that remains belongs to Later, which has no parent and so is not affected by Room.
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 1u);
  room.SetActive(true);  // plays on waking again
  Frame();
  EXPECT_EQ(presenter_.Mixer().VoiceCount(), 2u);
}

TEST_F(AudioPresenterTest, SwitchingTheSoundOffSilencesWhatStillPlays) {
  engine::AudioSource& fanfare = Source("Fanfare");
  auto& binding = fanfare.Owner().AddComponent<core::haptic::BindSoundOneShot>();
  // Ties the source to the fixture's sound setting; switching that setting off must cut a one-shot
  // already under way.
  binding.soundActive = engine::Handle<ScriptableBool>(&sound_);
  fanfare.PlayOneShot("level_up");
  Frame();
  // Without this check the final one could pass simply because nothing had ever started.
  ASSERT_TRUE(presenter_.Mixer().Playing());
  sound_.Observable().SetValue(false);
  Frame();
  EXPECT_FALSE(presenter_.Mixer().Playing());
}

TEST_F(AudioPresenterTest, AMutedOneShotIsNotHeard) {
  engine::AudioSource& coin = Source("Coin");
  coin.mute = true;
  coin.PlayOneShot("coin_pickup");
  Frame();
  // Stronger than silence: for a muted one-shot the output is not given any frames at all.
  EXPECT_EQ(output_.QueuedFrames(), 0u);
}

}  // namespace
}  // namespace render
