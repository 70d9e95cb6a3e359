/*
 * Checks the haptic service against a recording SDK: each request that gets through leaves one
 * call in the log. The fixture attaches the SDK to the locator, adds the service to a world and
 * advances one frame. Tests then call patterns by hand or through a binding, and look at the
 * number of calls or the last one. What can hold a request back is covered one by one: the
 * throttle, the player's setting and the device switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/haptic/bind_haptic.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/mvvm/a_view_model.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "sdk/sdk.h"

namespace core::haptic {
namespace {

using dependency_management::KelLocator;
using Kind = sdk::VibrationCall::Kind;

class HapticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KelLocator::Single<sdk::Sdk>().Attach(engine::Handle<sdk::Sdk>(&sdk_));
    service_ = &world_.CreateObject("Haptic").AddComponent<ServiceKelHaptic>();
    world_.Frame(1.0f);
  }

  const sdk::CallLog<sdk::VibrationCall>& Calls() { return sdk_.Vibration().Calls(); }

  // Declared before `world_`, so it is destroyed after the world and the service in it.
  sdk::Sdk sdk_;
  engine::World world_;
  ServiceKelHaptic* service_ = nullptr;
};

TEST_F(HapticTest, RequestsWithin30MsOfRealTimeAreDropped) {
  struct Case {
    float gapSeconds;
    std::size_t vibrations;
  };
  // The limit itself, 0.030 s, lets the request through. At half time scale 0.040 s would count as
  // 0.020 s and be dropped, so the last three cases fail if scaled time is used.
  for (const Case c :
       {Case{0.010f, 1}, Case{0.029f, 1}, Case{0.030f, 2}, Case{0.031f, 2}, Case{0.040f, 2}}) {
    sdk::Sdk device;
    engine::World world;
    // A device and a world per case keep the call count and the throttle from carrying over.
    KelLocator::Single<sdk::Sdk>().Attach(engine::Handle<sdk::Sdk>(&device));
    world.SetTimeScale(0.5f);  // throttling ignores the time scale
    auto& haptic = world.CreateObject("Haptic").AddComponent<ServiceKelHaptic>();
    world.Frame(1.0f);
    haptic.Light();
    world.Frame(c.gapSeconds);
    haptic.Light();
    EXPECT_EQ(device.Vibration().Calls().Size(), c.vibrations) << c.gapSeconds;
  }
}

TEST_F(HapticTest, WithVibrationSwitchedOffNothingVibratesAndTheThrottleStays) {
  engine::MemoryPrefs prefs;
  auto setting = std::make_unique<mvvm::bindings::sounds::ScriptableBool>();
  setting->SetGuid("vibration");
  setting->initialValue = false;
  engine::AssetContext context{prefs, nullptr, "settings/vibration.json"};
  // Loading applies `initialValue`, so the setting is off before the service is given it.
  setting->OnLoaded(context);
  service_->hapticEnabled = engine::Handle<mvvm::bindings::sounds::ScriptableBool>(setting.get());

  service_->Heavy();
  EXPECT_TRUE(Calls().Empty());
  // A refused request must not start the waiting time. The second `Heavy` below comes with no
  // frame in between and would be dropped if it did.
  EXPECT_EQ(service_->ReadyTime(), 0.0);
  setting->Observable().SetValue(true);
  service_->Heavy();
  EXPECT_EQ(Calls().Size(), 1u);
}

// Timings and strengths pair up by index, and a strength of 0 is a pause. Compound patterns chain
// the single ones with 20 ms pauses: success is light then heavy, warning is heavy then medium,
// failure is medium, medium, heavy, light.
struct PatternCase {
  HapticPattern pattern;
  sdk::VibrationCall withEffects;  // system level above 25
  sdk::VibrationCall plain;        // older systems: the same timings, fixed strength
};

TEST_F(HapticTest, EachPatternPlaysItsTimingsAndStrengths) {
  const std::vector<PatternCase> cases = {
      {HapticPattern::Light, {Kind::kOneShot, {20}, {40}, -1}, {Kind::kTimed, {20}, {}, -1}},
      {HapticPattern::Selection, {Kind::kOneShot, {20}, {40}, -1}, {Kind::kTimed, {20}, {}, -1}},
      {HapticPattern::Medium, {Kind::kOneShot, {40}, {120}, -1}, {Kind::kTimed, {40}, {}, -1}},
      {HapticPattern::Heavy, {Kind::kOneShot, {80}, {255}, -1}, {Kind::kTimed, {80}, {}, -1}},
      {HapticPattern::Success,
       {Kind::kWaveform, {0, 20, 20, 80}, {0, 40, 0, 255}, -1},
       {Kind::kTimedPattern, {0, 20, 20, 80}, {}, -1}},
      {HapticPattern::Warning,
       {Kind::kWaveform, {0, 80, 20, 40}, {0, 255, 0, 120}, -1},
       {Kind::kTimedPattern, {0, 80, 20, 40}, {}, -1}},
      {HapticPattern::Failure,
       {Kind::kWaveform, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}, -1},
       {Kind::kTimedPattern, {0, 40, 20, 40, 20, 80, 20, 20}, {}, -1}},
  };
  for (const int level : {26, 25}) {
    // The level changes after the service has started, so the service has to follow it and not
    // keep the one it began with.
    sdk_.Vibration().SetApiLevel(level);
    for (const PatternCase& c : cases) {
      // Longer than the 30 ms throttle, or the pattern would be dropped.
      world_.Frame(0.1f);
      service_->Pattern(c.pattern);
      ASSERT_FALSE(Calls().Empty());
      EXPECT_EQ(Calls().Last(), level > 25 ? c.withEffects : c.plain)
          << "pattern " << static_cast<int>(c.pattern) << " at level " << level;
    }
  }
  // Light and selection expect the same call, so `Last` alone would not notice a dropped
  // selection; the count of 14 does.
  EXPECT_EQ(Calls().Size(), 2 * cases.size());
}

// The error has to name the argument in quotes, and nothing may have been played by then.
TEST_F(HapticTest, APatternOutsideTheEnumerationIsAnError) {
  try {
    service_->Pattern(static_cast<HapticPattern>(7));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("\"pattern\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Calls().Empty());
}

TEST_F(HapticTest, TheDeviceSwitchSilencesThePatterns) {
  service_->Device().tapticOn = false;
  service_->Success();
  EXPECT_TRUE(Calls().Empty());
}

class ModelButton : public mvvm::AViewModel {
 public:
  mvvm::ObservableCommand<> Tap;
  static const mvvm::PropertyTable& Table() {
    static const mvvm::PropertyTable table =
        mvvm::PropertyTable(&AViewModel::Table()).Add("Tap", &ModelButton::Tap);
    return table;
  }
  const mvvm::PropertyTable& Properties() const override { return Table(); }
};

TEST_F(HapticTest, BindHapticVibratesWithItsPatternWhenTheCommandFires) {
  auto& object = world_.CreateObject("Button");
  // Kept inactive until the fields are set, because the binding hooks up to `property` on
  // activation. No frame runs before the emit, so it is listening right away.
  object.SetActive(false);
  auto& vm = object.AddComponent<ModelButton>();
  auto& binding = object.AddComponent<BindHaptic>();
  binding.property = "Tap";
  binding.pattern = HapticPattern::Heavy;
  object.SetActive(true);
  vm.Tap.Emit();
  ASSERT_EQ(Calls().Size(), 1u);
  EXPECT_EQ(Calls().Last(), (sdk::VibrationCall{Kind::kOneShot, {80}, {255}, -1}));
}

}  // namespace
}  // namespace core::haptic
