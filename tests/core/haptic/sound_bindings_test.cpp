/*
 * Checks the sound bindings by what they do to an audio source: the plays it records, its pitch
 * and its mute flag. `Setting` makes an on/off setting and `Make` builds a machine with a view
 * model, a source and one binding; the test then emits `Coin` or sets `Working` and advances
 * frames where time matters. One-shot bindings consult the sound setting when the command fires,
 * while the active binding follows both its value and the music setting as they change. The last
 * test checks the source's own clock, on which the playing state depends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/haptic/bind_sound_active.h"
#include "core/haptic/bind_sound_one_shot.h"
#include "core/haptic/bind_sound_one_shot_accumulative.h"
#include "core/mvvm/a_view_model.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/audio_source.h"
#include "engine/world/world.h"

namespace core::haptic {
namespace {

using mvvm::bindings::sounds::ScriptableBool;

class ModelMachine : public mvvm::AViewModel {
 public:
  mvvm::ObservableCommand<> Coin;
  mvvm::ObservableData<bool> Working{false};
  static const mvvm::PropertyTable& Table() {
    static const mvvm::PropertyTable table = mvvm::PropertyTable(&AViewModel::Table())
                                                 .Add("Coin", &ModelMachine::Coin)
                                                 .Add("Working", &ModelMachine::Working);
    return table;
  }
  const mvvm::PropertyTable& Properties() const override { return Table(); }
};

class SoundBindingTest : public ::testing::Test {
 protected:
  // The caller owns the setting and bindings get only a handle, so the pointer must be kept for as
  // long as the binding may use it. `OnLoaded` comes last because it takes the guid and the
  // initial value into account.
  std::unique_ptr<ScriptableBool> Setting(const std::string& guid, bool on) {
    auto setting = std::make_unique<ScriptableBool>();
    setting->SetGuid(guid);
    setting->initialValue = on;
    engine::AssetContext context{prefs_, nullptr, "settings.json"};
    setting->OnLoaded(context);
    return setting;
  }

  // An inactive object with the view model and a source; `B` configured by `configure`.
  template <class B, class F>
  B& Make(const std::string& property, F configure) {
    object_ = &world_.CreateObject("Machine");
    object_->SetActive(false);
    vm_ = &object_->AddComponent<ModelMachine>();
    source_ = &object_->AddComponent<engine::AudioSource>();
    auto& binding = object_->AddComponent<B>();
    binding.property = property;
    configure(binding);
    // Activation comes after `configure`, so the binding starts with its property, clip and
    // settings in place. The members point at the newest object only; a second call leaves the
    // earlier one in the world.
    object_->SetActive(true);
    return binding;
  }

  engine::MemoryPrefs prefs_;
  engine::World world_;
  engine::GameObject* object_ = nullptr;
  ModelMachine* vm_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

TEST_F(SoundBindingTest, QuickRepeatsClimbByFivePercentAndResetAfterASecondOfQuiet) {
  auto sound = Setting("sound", true);
  Make<BindSoundOneShotAccumulative>("Coin", [&](auto& b) {
    b.soundActive = engine::Handle<ScriptableBool>(sound.get());
    b.clip = "coin";
  });
  world_.Frame(0.1f);
  // Each play uses the current pitch and then raises it by 5 %: plays go out at 1, 1.05, 1.1025
  // and so on, while the source is left one step ahead. The 0.1 s gaps are too short to reset it.
  for (int i = 0; i < 5; ++i) {
    vm_->Coin.Emit();
    world_.Frame(0.1f);
  }
  EXPECT_NEAR(source_->pitch, 1.2762816, 1e-5);  // 1.05 to the fifth
  ASSERT_EQ(source_->Plays().Size(), 5u);
  EXPECT_FLOAT_EQ(source_->Plays()[0].pitch, 1.0f);
  EXPECT_NEAR(source_->Plays()[4].pitch, 1.2155063, 1e-5);  // played before the step
  EXPECT_EQ(source_->Plays()[4].clip, "coin");

  // The last play was 0.1 s ago: 0.8 s more keeps the pitch, reaching 1 s resets it.
  for (int i = 0; i < 8; ++i) world_.Frame(0.1f);
  EXPECT_GT(source_->pitch, 1.2f);
  world_.Frame(0.1f);
  EXPECT_FLOAT_EQ(source_->pitch, 1.0f);
}

TEST_F(SoundBindingTest, FifteenQuickPlaysStopAtTwiceThePitch) {
  // No sound setting is given here, and the clip still plays.
  Make<BindSoundOneShotAccumulative>("Coin", [](auto& b) { b.clip = "coin"; });
  // No frame runs between the emits, so no quiet time builds up. 1.05^14 is 1.98; the fifteenth
  // step would reach 2.079 and is held at 2.
  for (int i = 0; i < 14; ++i) vm_->Coin.Emit();
  EXPECT_NEAR(source_->pitch, 1.9799316, 1e-5);
  vm_->Coin.Emit();
  EXPECT_FLOAT_EQ(source_->pitch, 2.0f);
  vm_->Coin.Emit();
  EXPECT_FLOAT_EQ(source_->pitch, 2.0f);
  // The limit holds the pitch only; the sixteenth play is still made.
  EXPECT_EQ(source_->PlayCount(), 16u);
}

TEST_F(SoundBindingTest, WithSoundOffNothingPlaysAndThePitchStays) {
  auto sound = Setting("sound", false);
  Make<BindSoundOneShotAccumulative>(
      "Coin", [&](auto& b) { b.soundActive = engine::Handle<ScriptableBool>(sound.get()); });
  vm_->Coin.Emit();
  EXPECT_EQ(source_->PlayCount(), 0u);
  // A silent command must not raise the pitch, or the first audible play would come out too high.
  EXPECT_FLOAT_EQ(source_->pitch, 1.0f);
}

TEST_F(SoundBindingTest, OneShotPlaysOverWhatPlaysWhileSoundIsOn) {
  auto sound = Setting("sound", true);
  Make<BindSoundOneShot>("Coin", [&](auto& b) {
    b.soundActive = engine::Handle<ScriptableBool>(sound.get());
    b.clip = "ding";
  });
  source_->clip = "music";
  source_->loop = true;
  // The looping music is record 0, so the one-shot is record 1. It leaves the music running
  // instead of replacing it.
  source_->Play();
  vm_->Coin.Emit();
  EXPECT_TRUE(source_->IsPlaying());
  ASSERT_EQ(source_->Plays().Size(), 2u);
  EXPECT_EQ(source_->Plays()[1].kind, engine::AudioSource::PlayRecord::Kind::kOneShot);
  EXPECT_EQ(source_->Plays()[1].clip, "ding");
  // Switched off after the binding started: the next emit has to see the new value.
  sound->Observable().SetValue(false);
  vm_->Coin.Emit();
  EXPECT_EQ(source_->PlayCount(), 2u);
}

TEST_F(SoundBindingTest, ASourceIsHeardOnlyWhileBothItsValueAndMusicAreOn) {
  struct Case {
    bool value;
    bool music;
    bool muted;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                       Case{true, true, false}}) {
    // A setting of its own per case: a stored value would replace the initial one.
    auto music = Setting("music" + std::to_string(c.value) + std::to_string(c.music), c.music);
    Make<BindSoundActive>(
        "Working", [&](auto& b) { b.musicActive = engine::Handle<ScriptableBool>(music.get()); });
    vm_->Working.SetValue(c.value);
    EXPECT_EQ(source_->mute, c.muted) << c.value << " " << c.music;
    // Removed at once, while `music` still exists; the setting dies at the end of each pass and
    // the binding holds a handle to it.
    world_.DestroyImmediate(*object_);
  }
}

TEST_F(SoundBindingTest, AMutedLoopPlaysAsSoonAsMusicIsSwitchedOn) {
  auto music = Setting("music", false);
  Make<BindSoundActive>(
      "Working", [&](auto& b) { b.musicActive = engine::Handle<ScriptableBool>(music.get()); });
  vm_->Working.SetValue(true);
  EXPECT_TRUE(source_->mute);
  // The flag changes within `SetValue`, with no frame run and no new value on `Working`.
  music->Observable().SetValue(true);
  EXPECT_FALSE(source_->mute);
  // Disabled, it no longer follows the setting.
  object_->SetActive(false);
  music->Observable().SetValue(false);
  EXPECT_FALSE(source_->mute);
}

TEST(AudioSourceRecord, AClipEndsAfterItsLengthOnRealTimeAndALoopGoesOn) {
  engine::World world;
  // At four times the speed a clip of 1 s would end after 0.25 s if it ran on scaled time, yet it
  // still plays at 0.9 s. The checks sit at 0.9 and 1.1 s, clear of the exact end, where rounding
  // of the summed frames could tip the result.
  world.SetTimeScale(4.0f);
  auto& object = world.CreateObject("Speaker");
  auto& once = object.AddComponent<engine::AudioSource>();
  once.clipLength = 1.0f;
  auto& loop = object.AddComponent<engine::AudioSource>();
  loop.clipLength = 1.0f;
  loop.loop = true;
  once.Play();
  loop.Play();
  for (int i = 0; i < 9; ++i) world.Frame(0.1f);
  EXPECT_TRUE(once.IsPlaying());
  for (int i = 0; i < 2; ++i) world.Frame(0.1f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(loop.IsPlaying());
}

}  // namespace
}  // namespace core::haptic
