#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/quest_counts.h"
#include "modules/quest_queue/quest_nodes.h"
#include "modules/quest_queue/service_quest_arrow_line.h"
#include "modules/quest_queue/service_quest_queue.h"
#include "tests/modules/quest_queue/quest_venue.h"

namespace modules::quest_queue {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::QuestEventRecorder;
using testing::QuestVenue;

constexpr const char* kStepKey = "node_quest-step";

class QuestQueueVenueTest : public ::testing::Test {
 protected:
  ServiceQuestQueue& Queue(QuestVenue& venue) { return venue.Get<ServiceQuestQueue>("Quests"); }
  std::string CurrentName(QuestVenue& venue) {
    const AQuest* quest = Queue(venue).Current();
    return quest != nullptr ? quest->Owner().Name() : "";
  }
  looting::ServiceInventory& Inventory(QuestVenue& venue) {
    return venue.Get<looting::ServiceInventory>("Services");
  }
  const looting::LootableDefinition& Money(QuestVenue& venue) {
    return *venue.library->FindAsset<looting::LootableDefinition>("assets/money.json").Get();
  }
  void Give(QuestVenue& venue, int amount) {
    Inventory(venue).Receive(Money(venue), amount, core::analytics::LootTransactionReason::Other);
  }
  void Spend(QuestVenue& venue, int amount) {
    const looting::LootEntry cost[] = {
        looting::LootEntry{engine::Handle<looting::LootableDefinition>(
                               const_cast<looting::LootableDefinition*>(&Money(venue))),
                           amount}};
    ASSERT_TRUE(Inventory(venue).TryPay(cost));
  }

  engine::MemoryPrefs prefs;
};

TEST_F(QuestQueueVenueTest, TheFirstQuestStartsAfterASecondAndTheQueueMovesOnInOrder) {
  QuestVenue venue(prefs, "quests/venue");
  ASSERT_THAT(venue.ErrorLines(), IsEmpty());
  venue.Run(0.9f);
  EXPECT_EQ(Queue(venue).Current(), nullptr);
  venue.Run(0.2f);
  ASSERT_EQ(CurrentName(venue), "Wait");
  EXPECT_TRUE(Queue(venue).Current()->Visible.Value());
  // The delay runs on game time from its start; then the stall is current.
  venue.Run(0.6f);
  EXPECT_EQ(CurrentName(venue), "BuyStall");
  EXPECT_FALSE(venue.Get<AQuest>("Quests/Wait").Visible.Value());
  EXPECT_EQ(prefs.GetInt(kStepKey, -1), 1);
  EXPECT_THAT(venue.recorder->heard, ElementsAre(QuestEventRecorder::Heard{4, 1, "Wait"}));
  // The first floor mark went with the first step, the second waits for the third.
  EXPECT_EQ(venue.world->Find("FirstMark"), nullptr);
  EXPECT_NE(venue.world->Find("SecondMark"), nullptr);
}

// The stall's next step costs 50: until the balance holds it the hint shows and the arrow
// hides; once it does, the arrow points at the pad.
TEST_F(QuestQueueVenueTest, ANodeQuestShowsItsHintAndHidesItsArrowUntilTheStepCanBePaid) {
  prefs.SetInt(kStepKey, 1);
  QuestVenue venue(prefs, "quests/venue");
  venue.Run(1.1f);
  ASSERT_EQ(CurrentName(venue), "BuyStall");
  auto& quest = venue.Get<QuestNodeLevel>("Quests/BuyStall");
  auto& arrows = venue.Get<ServiceQuestArrowLine>("Arrows");
  Give(venue, 30);
  venue.Run(0.1f);
  EXPECT_TRUE(quest.PreConditionHintVisible.Value());
  EXPECT_FALSE(Queue(venue).ArrowVisible.Value());
  EXPECT_EQ(arrows.ArrowCount(), 0u);

  Give(venue, 20);
  venue.Run(0.1f);
  EXPECT_FALSE(quest.PreConditionHintVisible.Value());
  EXPECT_TRUE(Queue(venue).ArrowVisible.Value());
  ASSERT_EQ(arrows.ArrowCount(), 1u);
  const QuestArrowLine* line = arrows.ArrowOf(quest.arrowTargets.front());
  ASSERT_NE(line, nullptr);
  // From 1 unit out of the player toward the pad raised by 3, at the lines' height.
  EXPECT_NEAR(line->Start().x, 1.0f / std::sqrt(45.0f) * 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(line->Start().y, 0.1f);
  EXPECT_FLOAT_EQ(line->End().y, 0.1f);

  // Bought: the arrow goes back to its pool and the upgrader after it starts in that frame;
  // its first check, the next frame, grants one level and starts the quest after it.
  quest.node->Upgrade(false);
  venue.Run(1.0f / 60.0f);
  EXPECT_EQ(arrows.ArrowCount(), 0u);
  EXPECT_EQ(quest.node->Level().Value(), 1);
  EXPECT_EQ(CurrentName(venue), "Gift");
  venue.Run(1.0f / 60.0f);
  EXPECT_EQ(CurrentName(venue), "SaveUp");
  const auto& gift = venue.Get<QuestNodeUpgrader>("Quests/Gift");
  EXPECT_EQ(gift.node->Level().Value(), 1);
  EXPECT_EQ(prefs.GetInt(kStepKey, -1), 3);
  // The stall quest is not reported; the gift is, with its own step number.
  EXPECT_THAT(venue.recorder->heard, ElementsAre(QuestEventRecorder::Heard{4, 3, "Gift"}));
}

TEST_F(QuestQueueVenueTest, ACountingQuestsLabelMovesDownWhenMoneyIsSpent) {
  prefs.SetInt(kStepKey, 3);
  QuestVenue venue(prefs, "quests/venue");
  auto& quest = venue.Get<QuestLootAmount>("Quests/SaveUp");
  int bounces = 0;
  const auto bounce = quest.ProgressBounce.Subscribe([&] { ++bounces; });
  Give(venue, 30);
  venue.Run(1.1f);
  ASSERT_EQ(CurrentName(venue), "SaveUp");
  EXPECT_EQ(quest.ProgressLabel.Value(), "30/80");
  EXPECT_FLOAT_EQ(quest.Progress.Value(), 30.0f / 80.0f);
  EXPECT_EQ(bounces, 1);

  Spend(venue, 20);
  venue.Run(0.1f);
  EXPECT_EQ(quest.ProgressLabel.Value(), "10/80");
  EXPECT_FLOAT_EQ(quest.Progress.Value(), 10.0f / 80.0f);
  EXPECT_EQ(bounces, 2);
  EXPECT_EQ(CurrentName(venue), "SaveUp");

  Give(venue, 70);
  venue.Run(0.1f);
  EXPECT_EQ(prefs.GetInt(kStepKey, -1), 4);
  // Every quest done: the queue's object goes.
  venue.Run(0.1f);
  EXPECT_EQ(venue.world->Find("Quests"), nullptr);
}

TEST_F(QuestQueueVenueTest, ARestartResumesAtTheStoredQuestWithPassedMarksGoneAtOnce) {
  {
    QuestVenue first(prefs, "quests/venue");
    first.Run(1.7f);
    ASSERT_EQ(CurrentName(first), "BuyStall");
  }
  prefs.SetInt(kStepKey, 3);
  QuestVenue venue(prefs, "quests/venue");
  // Both marks are hidden from the first frame, before any quest has started, and gone
  // by the next.
  for (const char* mark : {"FirstMark", "SecondMark"}) {
    const engine::GameObject* object = venue.world->Find(mark);
    EXPECT_TRUE(object == nullptr || (!object->ActiveInHierarchy() && object->Destroying()));
  }
  EXPECT_EQ(Queue(venue).Current(), nullptr);
  venue.Run(1.0f / 60.0f);
  EXPECT_EQ(venue.world->Find("FirstMark"), nullptr);
  EXPECT_EQ(venue.world->Find("SecondMark"), nullptr);
  venue.Run(1.1f);
  EXPECT_EQ(CurrentName(venue), "SaveUp");
  EXPECT_FALSE(venue.Get<AQuest>("Quests/Wait").Visible.Value());
}

TEST_F(QuestQueueVenueTest, AQueueWhoseQuestsAreAllDoneGoesAtStart) {
  prefs.SetInt(kStepKey, 4);
  QuestVenue venue(prefs, "quests/venue");
  EXPECT_EQ(Queue(venue).QuestProgress(), 4);
  venue.Run(1.1f);
  EXPECT_EQ(venue.world->Find("Quests"), nullptr);
  EXPECT_THAT(venue.recorder->heard, IsEmpty());
}

TEST(QuestContentTest, AComparisonModeOutsideTheThreeIsRefusedWhenTheContentIsLoaded) {
  engine::MemoryPrefs prefs;
  QuestVenue venue(prefs, "quests/invalid");
  EXPECT_THAT(venue.ErrorLines(),
              ElementsAre("scenes/broken.json: objects/1/children/0/components/0/mode: 5 is not a "
                          "value of ComparsionMode (Exact, Min, Max)",
                          "scenes/broken.json: objects/1/children/1/components/0/mode: "
                          "\"Sideways\" is not a value of ComparsionMode (Exact, Min, Max)"));
}

}  // namespace
}  // namespace modules::quest_queue
