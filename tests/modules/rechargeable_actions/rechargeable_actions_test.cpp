/*
 * Checks a cooldown that survives restarts: performing the action stores the moment in prefs under
 * a key that names the node, and a later run works out the remaining time from that moment and the
 * device clock. Start throws away the running world and builds another over the same prefs, clock
 * and definition, so tests act through the definition's commands and read its observable state
 * across runs. Play moves frames and clock together, while advancing the clock alone stands for
 * time passed outside the game. The money test leaves this fixture and follows a performed action
 * to a payment in the inventory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/time/time.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/rechargeable_actions/countdown_text.h"
#include "modules/rechargeable_actions/fake_timer_offer_button_view_model.h"
#include "modules/rechargeable_actions/get_money_on_rechargeable_action_performed.h"
#include "modules/rechargeable_actions/local_date_time.h"
#include "modules/rechargeable_actions/rechargeable_action_handler.h"
#include "modules/rechargeable_actions/rechargeable_action_model.h"
#include "tests/modules/levels_map/map_world.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::rechargeable_actions {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The tail of the key is the text the fixture gives its node as both guid and name.
constexpr const char* kKey = "action_time_daily_gift";

// The save, the device clock and the action's assets outlive each run of the game.
class RechargeableActionTest : public ::testing::Test {
 protected:
  RechargeableActionTest() {
    node_.SetGuid("daily_gift");
    node_.SetName("daily_gift");
    definition_._node = engine::Handle<progression::ProgressionNode>(&node_);
  }
  // The world goes first, while the definition, node, clock and prefs that its objects point to
  // are still alive.
  ~RechargeableActionTest() override { run_.reset(); }

  RechargeableActionHandler& Start(float cooldown = 86399.0f) {
    // Without this reset the new world would be built while the old one still stood, since the
    // assignment below destroys the old one last; two handlers would then share one definition.
    run_.reset();
    run_ = std::make_unique<looting::testing::LootingWorld>(&prefs_, &clock_);
    engine::GameObject& object = run_->world->CreateObject("DailyGift");
    // The object stays inactive until the cooldown and definition are set, so the handler does not
    // start half configured.
    object.SetActive(false);
    auto& handler = object.AddComponent<RechargeableActionHandler>();
    handler._cooldownInSeconds = cooldown;
    handler._definition = engine::Handle<RechargeableActionDefinition>(&definition_);
    object.SetActive(true);
    return handler;
  }
  // Game time and the device clock pass together, as in a headless run.
  void Play(double gameSeconds) {
    // Rounded to whole frames: 3.05 s is 183 of them. The clock moves after its frame, so during a
    // frame it still shows the time at which the previous one ended.
    const int frames = static_cast<int>(gameSeconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      run_->Frames(1);
      clock_.Advance(std::chrono::duration<double>(1.0 / 60.0));
    }
  }

  engine::MemoryPrefs prefs_;
  engine::ManualWallClock clock_{std::chrono::system_clock::time_point(seconds(1'790'000'000))};
  progression::ProgressionNode node_;
  RechargeableActionDefinition definition_;
  std::unique_ptr<looting::testing::LootingWorld> run_;
};

// The first tick comes at once with the whole cooldown, 86399 s or 23:59:59. The 3.05 s of play
// then cross three whole seconds, and the odd 0.05 s keeps the third tick clear of a rounding
// error at the boundary.
TEST_F(RechargeableActionTest, UsedOnceItCountsDownADayInTicksOfASecond) {
  RechargeableActionHandler& handler = Start();
  EXPECT_EQ(handler.Key(), kKey);
  EXPECT_FALSE(definition_.InCooldown.Value()) << "never used: ready";
  std::vector<std::string> ticks;
  const engine::Subscription listening = definition_.CooldownTick.Subscribe(
      [&ticks](float remaining) { ticks.push_back(CountdownText(remaining)); });
  definition_.Performed.Emit();
  EXPECT_TRUE(definition_.InCooldown.Value());
  EXPECT_EQ(ticks, std::vector<std::string>{"23:59:59"});
  ASSERT_TRUE(prefs_.HasKey(kKey));
  // The stored text is read back as a moment and compared in whole seconds, so a fraction on the
  // clock would not matter.
  EXPECT_EQ(LocalDateTime::FromJson(prefs_.GetString(kKey, "")),
            std::chrono::floor<seconds>(clock_.Now()));
  Play(3.05);
  EXPECT_EQ(ticks, (std::vector<std::string>{"23:59:59", "23:59:58", "23:59:57", "23:59:56"}));
}

TEST_F(RechargeableActionTest, TheCountdownGoesOnWhileTheGameIsClosed) {
  Start();
  definition_.Performed.Emit();
  run_.reset();
  clock_.Advance(hours(2));
  Start();
  EXPECT_TRUE(definition_.InCooldown.Value());
  // 86399 s less the 7200 s away leaves 79199 s, which is 21:59:59.
  EXPECT_EQ(CountdownText(definition_.RemainingTime.Value()), "21:59:59");
}

TEST_F(RechargeableActionTest, AClockMovedForwardPastTheCooldownMakesItReady) {
  Start();
  definition_.Performed.Emit();
  Play(1.0);
  // The stored moment is now 90001 s old, more than the 86399 s cooldown. The remaining time must
  // stop at zero rather than go negative.
  clock_.Advance(hours(25));
  Start();
  EXPECT_FALSE(definition_.InCooldown.Value());
  EXPECT_EQ(definition_.RemainingTime.Value(), 0.0f);
}

TEST_F(RechargeableActionTest, AClockSetBackWaitsOneCooldownAtMost) {
  Start();
  definition_.Performed.Emit();
  run_.reset();
  // The stored moment now lies three hours ahead of the clock. Plain subtraction would leave 86399
  // + 10800 s, or 26:59:59, so the handler has to cap the wait at one cooldown.
  clock_.Advance(-hours(3));
  Start();
  EXPECT_TRUE(definition_.InCooldown.Value());
  EXPECT_EQ(CountdownText(definition_.RemainingTime.Value()), "23:59:59");
}

TEST_F(RechargeableActionTest, RunningOutInPlayRechargesIt) {
  Start(2.0f);
  int recharged = 0;
  const engine::Subscription listening =
      definition_.Recharged.Subscribe([&recharged] { ++recharged; });
  definition_.Performed.Emit();
  // 114 frames stop just short of the 2 s cooldown, and the 12 that follow end at 2.1 s. Recharged
  // must fire once on the way, not again on the frames after it.
  Play(1.9);
  EXPECT_TRUE(definition_.InCooldown.Value());
  Play(0.2);
  EXPECT_FALSE(definition_.InCooldown.Value());
  EXPECT_EQ(recharged, 1);
}

// The cases fail at different depths: broken JSON, a JSON string that is no date, a well-formed
// date that the calendar lacks, and a preference of another type. The raw value must move to the
// ".damaged" key with its type kept, so the number is compared as a number.
TEST_F(RechargeableActionTest, AStoredValueThatIsNoDateIsKeptAsideAndTheActionIsReady) {
  struct Case {
    const char* what;
    engine::PrefValue stored;
  };
  const Case cases[] = {
      {"not JSON", std::string("{\"2026-12")},
      {"JSON but no date", std::string("\"yesterday\"")},
      {"a date that does not exist", std::string("\"2026-02-30T10:00:00+00:00\"")},
      {"a number", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the ".damaged" copy left by the previous case, which could otherwise hide a missing
    // one.
    prefs_.DeleteAll();
    prefs_.SetValue(kKey, c.stored);
    // Opened before Start so that it hears the warning, and anew for each case so that the count
    // is one.
    engine::LogCapture log;
    Start();
    EXPECT_FALSE(definition_.InCooldown.Value());
    EXPECT_EQ(prefs_.GetValue(std::string(kKey) + ".damaged"), c.stored);
    EXPECT_FALSE(prefs_.HasKey(kKey));
    EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kWarning,
                                    "Stored preference \"action_time_daily_gift\""),
              1);
  }
}

TEST(LocalDateTime, ReadsWhatItWritesAndTheOffsetsOfOtherZones) {
  const auto moment = std::chrono::system_clock::time_point(seconds(1'790'000'123));
  EXPECT_EQ(LocalDateTime::FromJson(LocalDateTime::ToJson(moment)), moment);
  // 10:30 at an offset of +01:00 is 09:30 in UTC, and the half second has to survive the parse on
  // both sides.
  EXPECT_EQ(LocalDateTime::FromJson("\"2026-12-26T10:30:00.5+01:00\""),
            LocalDateTime::FromJson("\"2026-12-26T09:30:00.5Z\""));
  EXPECT_FALSE(LocalDateTime::FromJson("\"2026-12-26T09:30:00\"").has_value())
      << "a time without its zone is no moment";
}

// Nothing here emits Performed: the view model itself starts the 3 s cooldown and starts it again
// when it runs out. In 6.5 s that happens at about 3 s and 6 s, hence two full countdowns and the
// first text of a third, with no "00:00:00" between them.
TEST_F(RechargeableActionTest, TheFakeTimerNeverShowsReady) {
  RechargeableActionHandler& handler = Start(3.0f);
  engine::GameObject& object = run_->world->CreateObject("Offer");
  object.SetActive(false);
  auto& timer = object.AddComponent<FakeTimerOfferButtonViewModel>();
  timer._rechargeableActionHandler = engine::Handle<RechargeableActionHandler>(&handler);
  object.SetActive(true);
  std::vector<std::string> shown;
  const engine::Subscription listening = timer.TimerText.Subscribe([&shown](const std::string& t) {
    if (!t.empty()) shown.push_back(t);
  });
  run_->Frames(1);
  EXPECT_TRUE(definition_.InCooldown.Value()) << "started at once";
  for (int frame = 0; frame < 390; ++frame) {  // two runs out and a half second
    Play(1.0 / 60.0);
    // Checked after every frame, because a ready state lasting one frame would be missed by a look
    // at the end.
    ASSERT_TRUE(definition_.InCooldown.Value()) << "frame " << frame;
  }
  // Running out shows the full countdown again at once, never a ready button.
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:03",
                                             "00:00:02", "00:00:01", "00:00:03"}));
}

// The levels map says which venue is played; the gift pays that venue's money.
TEST(DailyMoney, PaysThePlayedVenuesCurrencyByItsLevelIndex) {
  levels_map::testing::MapWorld map({{1, 1, 1}}, 2);
  engine::GameObject& services = map.World().CreateObject("Services");
  auto& inventory = services.AddComponent<looting::ServiceInventory>();
  looting::LootableDefinition cash;
  cash.SetGuid("cash");
  looting::LootableDefinition fallback;
  fallback.SetGuid("fallback");
  levels_map::data::PassiveIncomeData tier;
  tier.currencyDefinition = engine::Handle<looting::LootableDefinition>(&cash);
  // Only the venue at index 2 gets a currency of its own, so a payment in `cash` shows that this
  // venue was looked up.
  map.datas[2]->_passiveIncomeLevels = {tier};
  map.Open();

  progression::ProgressionNode node;
  node.SetGuid("gift");
  RechargeableActionDefinition definition;
  definition._node = engine::Handle<progression::ProgressionNode>(&node);
  LootReward reward;
  // Two entries for a venue index of 2: the index is past the end, so the last entry, 250, is
  // paid. Index 0 later pays 100.
  reward._rewards = {100, 250};
  engine::GameObject& object = map.World().CreateObject("Gift");
  object.SetActive(false);
  auto& model = object.AddComponent<RechargeableActionModel>();
  model._definition = engine::Handle<RechargeableActionDefinition>(&definition);
  auto& pay = object.AddComponent<GetMoneyOnRechargeableActionPerformed>();
  pay._lootReward = engine::Handle<LootReward>(&reward);
  pay._rechargeableActionModel = engine::Handle<RechargeableActionModel>(&model);
  pay._defaultCurrency = engine::Handle<looting::LootableDefinition>(&fallback);
  std::vector<const looting::LootableDefinition*> received;
  const engine::Subscription listening = pay.MoneyReceived.Subscribe(
      [&received](const looting::LootableDefinition* paid) { received.push_back(paid); });
  object.SetActive(true);

  definition.Performed.Emit();
  EXPECT_EQ(inventory.GetAmount(cash), 250) << "the last entry, for the third venue";
  EXPECT_EQ(inventory.GetAmount(fallback), 0);
  EXPECT_EQ(received, std::vector<const looting::LootableDefinition*>{&cash});

  // Without a map (a scene that has none), the gift's own money.
  map.World().DestroyImmediate(*map.World().Find("LevelsMap"));
  // Index 0 picks the first entry. The fallback amount was still zero after the first payment, so
  // the 100 comes wholly from this one.
  map.manager->Current.SetValue(0);
  definition.Performed.Emit();
  EXPECT_EQ(inventory.GetAmount(fallback), 100);
  // The gift must go before the test returns: the reward, definition and currencies its handles
  // point to are declared after `map` and so die before it does.
  map.World().DestroyImmediate(object);
}

}  // namespace
}  // namespace modules::rechargeable_actions
