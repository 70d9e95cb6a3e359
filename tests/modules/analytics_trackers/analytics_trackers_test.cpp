/*
 * Tests how game events turn into calls on the SDK's analytics, and when the level and game-end
 * trackers send them. A record handed to the analytics service reaches the provider, which makes
 * one or more SDK calls; the tests compare the SDK's log as JSON text. The trackers react to a
 * frame or to a change of the quest node. What they have reported is remembered in the
 * preferences, so a second run is a new world over the same store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/utils/scriptable_object_with_guid.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/analytics_trackers/game_end_tracker.h"
#include "modules/analytics_trackers/level_tracker.h"
#include "modules/analytics_trackers/orba_analytics_provider.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/progression/nodes/progression_node.h"
#include "sdk/sdk.h"

namespace modules::analytics_trackers {
namespace {

using namespace core::analytics;
using core::dependency_management::KelLocator;
using level_management::manager::ServiceSceneManager;

// A world with the analytics service, the provider and the SDK stand-in; the scene manager
// is registered without running, at the level index the test chooses.
class AnalyticsWorld {
 public:
  // The world keeps a pointer to the caller's preferences, so they must outlive it. Passing the
  // same store to a second world imitates a restart.
  explicit AnalyticsWorld(engine::Prefs& prefs) {
    engine::WorldOptions options;
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    KelLocator::Single<sdk::Sdk>().Attach(engine::Handle<sdk::Sdk>(&publisher));
    engine::GameObject& services = world->CreateObject("Services");
    analytics = &services.AddComponent<ServiceKelAnalytics>();
    services.AddComponent<OrbaAnalyticsProvider>();
    engine::GameObject& idle = world->CreateObject("SceneManager");
    // The object is made inactive before the manager is added, so the manager does not start; it
    // is then registered by hand for the provider to read the current level index.
    idle.SetActive(false);
    manager = &idle.AddComponent<ServiceSceneManager>();
    ServiceSceneManager::Container().Attach(engine::Handle<ServiceSceneManager>(manager));
  }
  ~AnalyticsWorld() {
    tweens.reset();
    world.reset();
  }

  // Each logged call as compact JSON, in the log's order. Comparison is by text, so the order of
  // keys matters as well as their values.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& call : publisher.Analytics().Calls().Recent()) out.push_back(call.dump());
    return out;
  }
  // The game-end calls only (the quest node reports its own upgrades as well).
  int GameEnds() {
    int count = 0;
    for (const auto& call : publisher.Analytics().Calls().Recent())
      count += call["call"] == "gameEnded";
    return count;
  }

  sdk::Sdk publisher;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  ServiceKelAnalytics* analytics = nullptr;
  ServiceSceneManager* manager = nullptr;
};

struct MappingCase {
  const char* name;
  int scene;
  AnalyticsEvent record;
  std::vector<std::string> calls;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MappingCase. Failures then show the case name.
void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name;
}

class OrbaAnalyticsProviderTest : public ::testing::TestWithParam<MappingCase> {
 protected:
  // The preferences are declared before the world because members are built in that order and
  // destroyed in reverse.
  engine::MemoryPrefs prefs;
  AnalyticsWorld w{prefs};
};

TEST_P(OrbaAnalyticsProviderTest, EachRecordBecomesItsSdkCalls) {
  // The index has to be set before the dispatch, since it ends up in the event names: index 2
  // gives "Scene2" in the NodeRewarded case.
  w.manager->Current.SetValue(GetParam().scene);
  w.analytics->Dispatch(GetParam().record);
  EXPECT_EQ(w.Calls(), GetParam().calls);
}

// The name is pasted into the JSON without escaping, so it must not hold quotes or backslashes.
std::string Design(const std::string& name) {
  return R"({"call":"designEvent","name":")" + name + R"("})";
}

// The Quest case sets index 5 but expects Scene1, because that record carries its own scene
// number. It also yields two calls, a design event and a checkpoint. Level 0 starts without a
// completed call, while level 2 expects levelCompleted ahead of levelStarted.
INSTANTIATE_TEST_SUITE_P(
    Records, OrbaAnalyticsProviderTest,
    ::testing::Values(
        MappingCase{"Quest",
                    5,
                    EventQuestCompleted(1, 4, "Serve"),
                    {Design("QuestCompleted:Scene1:Step4_Serve"),
                     R"({"call":"checkpoint","name":"QuestCompleted:Scene1:Step4_Serve"})"}},
        MappingCase{"NodeRewarded",
                    2,
                    EventNodeUpgraded("Kitchen", 3, true),
                    {Design("NodeUpgraded:Scene2:Kitchen:Level3:Rewarded")}},
        MappingCase{"NodePaid",
                    0,
                    EventNodeUpgraded("Till", 1, false),
                    {Design("NodeUpgraded:Scene0:Till:Level1:Paid")}},
        MappingCase{"Bot", 3, EventBotOffer(), {Design("RewardedOfferBot:Scene3")}},
        MappingCase{"Booster",
                    1,
                    EventBoosterOffer("Speed"),
                    {Design("RewardedOfferBooster:Scene1:Speed")}},
        MappingCase{"MoneyCommon",
                    0,
                    EventMoneyOffer(4, 1, false),
                    {Design("RewardedOfferMoney:Scene0:Level4:Ignore1:Common")}},
        MappingCase{"MoneyRare",
                    1,
                    EventMoneyOffer(2, 0, true),
                    {Design("RewardedOfferMoney:Scene1:Level2:Ignore0:Rare")}},
        MappingCase{"Passive",
                    2,
                    EventPassiveIncomeCollected(340, true),
                    {Design("PassiveIncomeCollected:Scene2:Amount340:Rewarded")}},
        MappingCase{"PassiveCommon",
                    2,
                    EventPassiveIncomeCollected(7, false),
                    {Design("PassiveIncomeCollected:Scene2:Amount7:Common")}},
        MappingCase{"LevelZero", 0, EventLevelTracker(0), {R"({"call":"levelStarted","level":0})"}},
        MappingCase{"LevelTwo",
                    0,
                    EventLevelTracker(2),
                    {R"({"call":"levelCompleted"})", R"({"call":"levelStarted","level":2})"}},
        MappingCase{"GameEnd", 0, EventGameEnd(), {R"({"call":"gameEnded"})"}},
        MappingCase{
            "Suggested",
            0,
            EventRewardedSuggested("Offer_x"),
            {R"({"call":"rewardedSuggested","placement":"Offer_x","placementType":"default"})"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Get becomes a source and Spend a sink. The last record casts 9 to the reason type and is sent as
// obsolete.
TEST(OrbaAnalyticsProviderLootTest, MoneyMovesBecomeResourceFlows) {
  engine::MemoryPrefs prefs;
  AnalyticsWorld w(prefs);
  core::utils::ScriptableObjectWithGuid money;
  money.SetName("Coins");
  const EventLootTransaction::Lootable lootable(&money);
  w.analytics->Send(EventLootTransaction(LootTransactionType::Get, lootable, 5, 15,
                                         LootTransactionReason::Rewarded, "imp", "sourceType",
                                         "sourceId"));
  w.analytics->Send(EventLootTransaction(LootTransactionType::Spend, lootable, 4, 11,
                                         LootTransactionReason::Other, std::nullopt, "sourceType",
                                         "sourceId"));
  w.analytics->Send(EventLootTransaction(LootTransactionType::Get, lootable, 1, 12,
                                         static_cast<LootTransactionReason>(9), std::nullopt,
                                         "sourceType", "sourceId"));
  const std::vector<std::string> expected{
      R"({"call":"resourceFlow","flow":"source","currency":"Coins","amount":5,"finalAmount":15,"itemType":"sourceType","itemId":"sourceId","reason":"rewardedVideo"})",
      R"({"call":"resourceFlow","flow":"sink","currency":"Coins","amount":4,"finalAmount":11,"itemType":"sourceType","itemId":"sourceId","reason":"other"})",
      R"({"call":"resourceFlow","flow":"source","currency":"Coins","amount":1,"finalAmount":12,"itemType":"sourceType","itemId":"sourceId","reason":"obsolete"})"};
  EXPECT_EQ(w.Calls(), expected);
}

TEST(OrbaAnalyticsProviderLootTest, NothingIsSentWithoutTheSdk) {
  engine::MemoryPrefs prefs;
  AnalyticsWorld w(prefs);
  // The SDK is withdrawn after the provider has been created, so the provider has to cope with its
  // absence when sending.
  KelLocator::Single<sdk::Sdk>().Detach(engine::Handle<sdk::Sdk>(&w.publisher));
  w.analytics->Send(EventGameEnd());
  EXPECT_TRUE(w.Calls().empty());
}

TEST(LevelTrackerTest, ALevelIsReportedOnceTheFirstTimeItIsReached) {
  engine::MemoryPrefs prefs;
  const std::vector<std::string> first{R"({"call":"levelCompleted"})",
                                       R"({"call":"levelStarted","level":1})"};
  // Both runs share one store. The first saves 1 under __MaxLevel and reports; the second finds
  // level 1 already reached and stays silent.
  for (int run = 0; run < 2; ++run) {
    AnalyticsWorld w(prefs);
    engine::GameObject& scene = w.world->CreateObject("Level");
    scene.AddComponent<LevelTracker>().curLevel = 1;
    w.world->Frame(1.0f / 60.0f);
    EXPECT_EQ(w.Calls(), run == 0 ? first : std::vector<std::string>{}) << "run " << run;
    EXPECT_EQ(prefs.GetInt("__MaxLevel", -1), 1);
  }
}

// Level 2 is below the stored 3, so nothing is sent and the stored maximum is not lowered.
TEST(LevelTrackerTest, AnEarlierLevelReportsNothing) {
  engine::MemoryPrefs prefs;
  prefs.SetInt("__MaxLevel", 3);
  AnalyticsWorld w(prefs);
  w.world->CreateObject("Level").AddComponent<LevelTracker>().curLevel = 2;
  w.world->Frame(1.0f / 60.0f);
  EXPECT_TRUE(w.Calls().empty());
  EXPECT_EQ(prefs.GetInt("__MaxLevel", -1), 3);
}

class GameEndTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    step.SetGuid("quests");
    step.Load(prefs);
  }
  GameEndTracker& MakeTracker(AnalyticsWorld& w, int gameEndStep) {
    engine::GameObject& scene = w.world->CreateObject("Level");
    // Keeping the object inactive while the fields are set means that the tracker starts with its
    // node and last step in place.
    scene.SetActive(false);
    auto& tracker = scene.AddComponent<GameEndTracker>();
    tracker.nodeQuestQueue = engine::Handle<progression::ProgressionNode>(&step);
    tracker.gameEndStep = gameEndStep;
    scene.SetActive(true);
    return tracker;
  }
  engine::MemoryPrefs prefs;
  // The node belongs to the fixture and not to a world, so it keeps its level when a test replaces
  // the world.
  progression::ProgressionNode step;
};

TEST_F(GameEndTrackerTest, TheEndIsReportedOnceWhenTheLastStepIsReached) {
  {
    AnalyticsWorld w(prefs);
    GameEndTracker& tracker = MakeTracker(w, 2);
    // The three upgrades take the step to 1, 2 and 3: nothing at 1, one report at 2, and no repeat
    // at 3.
    step.Upgrade(false);
    EXPECT_EQ(w.GameEnds(), 0);
    step.Upgrade(false);
    step.Upgrade(false);
    EXPECT_EQ(w.GameEnds(), 1);
    EXPECT_TRUE(tracker.Done.Value());
  }
  AnalyticsWorld again(prefs);
  MakeTracker(again, 2);
  // The node goes on past the last step, but the saved __GameDone value keeps the new tracker
  // silent.
  step.Upgrade(false);
  EXPECT_EQ(again.GameEnds(), 0);
  EXPECT_EQ(prefs.GetInt("__GameDone", 0), 1);
}

TEST_F(GameEndTrackerTest, ADestroyedTrackerNoLongerListensToTheSharedNode) {
  AnalyticsWorld w(prefs);
  const std::size_t before = step.Level().ListenerCount();
  GameEndTracker& tracker = MakeTracker(w, 5);
  EXPECT_EQ(step.Level().ListenerCount(), before + 1);
  w.world->DestroyImmediate(tracker.Owner());
  EXPECT_EQ(step.Level().ListenerCount(), before);
  // Level 9 is beyond this tracker's last step of 5, so a listener left behind would report the
  // end.
  step.SetLevel(9, false);
  EXPECT_EQ(w.GameEnds(), 0);
}

}  // namespace
}  // namespace modules::analytics_trackers
