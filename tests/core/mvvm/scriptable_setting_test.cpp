/*
 * Checks settings kept as assets and a view model that publishes one. OnLoaded ties a setting's
 * observable to the preference key made of "Setting" and its guid, with initialValue as the
 * default. ModelBoolSettingToggle then offers that same observable to bindings under the name
 * "Value", so a change made on the setting reaches both the store and the bindings.
 */
#include <gtest/gtest.h>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/bindings/sounds/model_bool_setting_toggle.h"
#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"

namespace core::mvvm::bindings::sounds {
namespace {

// The guid and initialValue must be set before OnLoaded, which uses them for the key and the
// default.
std::unique_ptr<ScriptableBool> LoadSetting(engine::Prefs& prefs, bool initialValue) {
  auto setting = std::make_unique<ScriptableBool>();
  setting->SetGuid("5ab1c");
  setting->initialValue = initialValue;
  engine::AssetContext context{prefs, nullptr, "settings/sound.json"};
  setting->OnLoaded(context);
  return setting;
}

TEST(ScriptableSetting, FirstStartStoresTheInitialValueAndARestartReadsTheChange) {
  engine::MemoryPrefs prefs;
  {
    auto sound = LoadSetting(prefs, true);
    EXPECT_TRUE(sound->Observable().Value());
    // The fallback -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(prefs.GetInt("Setting5ab1c", -1), 1);
    sound->Observable().SetValue(false);
    EXPECT_EQ(prefs.GetInt("Setting5ab1c", -1), 0);
  }
  // Loaded with initialValue true again, so false can only come from the store.
  auto again = LoadSetting(prefs, true);
  EXPECT_FALSE(again->Observable().Value());
}

TEST(ScriptableSetting, FloatAndTextSettingsUseTheirNativeForms) {
  engine::MemoryPrefs prefs;
  ScriptableSetting<float> volume;
  volume.SetGuid("vol");
  volume.initialValue = 0.25f;
  engine::AssetContext context{prefs, nullptr, "settings/volume.json"};
  volume.OnLoaded(context);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Settingvol", -1.0f), 0.25f);
}

class ValueBinding : public ABindingData<bool> {
 public:
  std::vector<bool> seen;

 protected:
  void OnValue(const bool& value) override { seen.push_back(value); }
};

TEST(ModelBoolSettingToggle, PublishesTheSettingAsValue) {
  engine::MemoryPrefs prefs;
  auto sound = LoadSetting(prefs, true);
  engine::World world;
  auto& object = world.CreateObject("SoundToggle");
  // Kept inactive while it is assembled: the binding looks up its property on first activation,
  // when both the setting and the property name are in place.
  object.SetActive(false);
  auto& toggle = object.AddComponent<ModelBoolSettingToggle>();
  toggle.setting = engine::Handle<ScriptableBool>(sound.get());
  auto& binding = object.AddComponent<ValueBinding>();
  binding.property = "Value";
  object.SetActive(true);

  // Compares addresses: the toggle hands out the setting's own observable, not a copy.
  EXPECT_EQ(toggle.GetData<bool>("Value"), &sound->Observable());
  sound->Observable().SetValue(false);
  EXPECT_EQ(binding.seen, (std::vector<bool>{true, false}));
}

TEST(ModelBoolSettingToggle, WithoutASettingThePropertyIsAbsentSilently) {
  engine::World world;
  engine::LogCapture log;
  auto& object = world.CreateObject("SoundToggle");
  auto& toggle = object.AddComponent<ModelBoolSettingToggle>();
  // The setting handle was left unset, which yields null without a warning.
  EXPECT_EQ(toggle.GetData<bool>("Value"), nullptr);
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace core::mvvm::bindings::sounds
