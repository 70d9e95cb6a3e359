/*
 * Checks quest kinds one at a time in a bare world, without loaded content. Tests build objects by
 * hand, set the quest's public fields, change the watched model, pile or player, and call Done
 * directly. No frame is run anywhere here, so each answer has to follow from the state at the
 * moment of the call. The first test instead looks at the order in which a queue lists the quests
 * below it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/progression/model_locked_trigger.h"
#include "modules/quest_queue/quest_comparisons.h"
#include "modules/quest_queue/quest_delay.h"
#include "modules/quest_queue/quest_model_bool.h"
#include "modules/quest_queue/quest_trigger_visit.h"
#include "modules/quest_queue/service_quest_queue.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::quest_queue {
namespace {

class QuestKindsTest : public ::testing::Test {
 protected:
  QuestKindsTest() : world(engine::WorldOptions{&prefs}) {}

  // Declared before the world, which is given its address and must be destroyed first.
  engine::MemoryPrefs prefs;
  engine::World world;
};

std::vector<std::string> Names(const ServiceQuestQueue& queue) {
  std::vector<std::string> names;
  for (const auto& quest : queue.Quests()) names.push_back(quest->Owner().Name());
  return names;
}

// Quests are taken in the order of their objects among their own siblings, wherever they
// sit below the queue: a quest that is the second child comes before one that is the
// third child of a group listed first.
TEST_F(QuestKindsTest, QuestsAreOrderedByTheSiblingIndexOfTheirObjects) {
  // Indexes count within each parent. Below the root, Later is 0, First 1, Second 2 and Third 3;
  // below Later, Deep is 2 and Tied 3. Sorting gives First (1), Deep (2), then Tied and Third
  // (both 3). Second carries no quest and is left out.
  engine::GameObject& root = world.CreateObject("Quests");
  engine::GameObject& group = world.CreateObject("Later", &root);
  world.CreateObject("Note", &group);
  world.CreateObject("Sign", &group);
  world.CreateObject("Deep", &group).AddComponent<QuestDelay>();
  world.CreateObject("First", &root).AddComponent<QuestDelay>();
  world.CreateObject("Second", &root);
  world.CreateObject("Third", &root).AddComponent<QuestDelay>();
  // Equal indexes keep the order in which the tree lists them: the group comes first.
  world.CreateObject("Tied", &group).AddComponent<QuestDelay>();
  // Added last, when all quests are already in the tree, because the list is read straight
  // afterwards.
  auto& queue = root.AddComponent<ServiceQuestQueue>();
  EXPECT_THAT(Names(queue), ::testing::ElementsAre("First", "Deep", "Tied", "Third"));
}

// The watched view model is missing, or lacks the property: one warning, however often
// the quest is checked, and never done.
TEST_F(QuestKindsTest, AModelBoolWithoutItsValueWarnsOnceAndNeverCompletes) {
  engine::GameObject& pad = world.CreateObject("Pad");
  auto& model = pad.AddComponent<progression::ModelLockedTrigger>();
  // The three ways to have no value: no model at all, a property name the model lacks, and a
  // property that exists but isn't a boolean observable.
  struct Case {
    const char* property;
    bool withModel;
    const char* warning;
  };
  const Case cases[] = {
      {"BubbleVisible", false, "QuestModelBool: no view model to watch"},
      {"Bubble", true,
       "ObservableData<Boolean> Bubble in ModelLockedTrigger not found (Property required)"},
      {"ChannelTrigger", true,
       "QuestModelBool: \"ChannelTrigger\" on ModelLockedTrigger is not an "
       "ObservableData<Boolean>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    engine::LogCapture log;
    // Each case needs a fresh quest, as the warning is given once per quest, and a fresh capture,
    // so that counts start at zero.
    auto& quest = world.CreateObject("Watch").AddComponent<QuestModelBool>();
    if (c.withModel) quest.viewModel = engine::Handle<core::mvvm::AViewModel>(&model);
    quest.property = c.property;
    quest.invert = true;  // a missing value must not pass for "false"
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(quest.Done());
    EXPECT_EQ(log.Count(engine::LogLevel::kWarning, c.warning), 1);
    // The line above counts the expected text; this one makes sure that no different warning came
    // with it.
    EXPECT_EQ(log.AtLevel(engine::LogLevel::kWarning).size(), 1u);
  }
}

TEST_F(QuestKindsTest, AModelBoolFollowsItsValueAndItsInversion) {
  auto& model = world.CreateObject("Pad").AddComponent<progression::ModelLockedTrigger>();
  auto& watch = world.CreateObject("Watch").AddComponent<QuestModelBool>();
  auto& inverted = world.CreateObject("Inverted").AddComponent<QuestModelBool>();
  for (QuestModelBool* quest : {&watch, &inverted}) {
    quest->viewModel = engine::Handle<core::mvvm::AViewModel>(&model);
    quest->property = "BubbleVisible";
  }
  inverted.invert = true;
  EXPECT_FALSE(watch.Done());
  EXPECT_TRUE(inverted.Done());
  // One change to the shared model must flip both quests, in opposite directions.
  model.BubbleVisible.SetValue(true);
  EXPECT_TRUE(watch.Done());
  EXPECT_FALSE(inverted.Done());
}

TEST_F(QuestKindsTest, AComparisonQuestComparesByItsModeAndInvertsOnRequest) {
  using core::mvvm::ComparsionMode;
  auto& pile = world.CreateObject("Pile").AddComponent<stacking::ModelStackableBatch>();
  auto& quest = world.CreateObject("Fill").AddComponent<QuestStackableBatch>();
  quest.batch = engine::Handle<stacking::ModelStackableBatch>(&pile);
  quest.count = 3;
  struct Case {
    ComparsionMode mode;
    bool invert;
    int amount;
    bool done;
  };
  // The count is 3, so Min passes for 4 and Max for 2. Inversion applies to the result of the
  // comparison: 2 fails Min, and the inverted quest is therefore done.
  const Case cases[] = {
      {ComparsionMode::Exact, false, 3, true}, {ComparsionMode::Exact, false, 4, false},
      {ComparsionMode::Min, false, 4, true},   {ComparsionMode::Min, false, 2, false},
      {ComparsionMode::Max, false, 2, true},   {ComparsionMode::Max, false, 4, false},
      {ComparsionMode::Min, true, 2, true},    {ComparsionMode::Exact, true, 3, false},
  };
  for (const Case& c : cases) {
    // The same quest serves all cases, whose expected results alternate, so Done may not hold on
    // to an earlier answer.
    quest.mode = c.mode;
    quest.invert = c.invert;
    pile.Amount.SetValue(c.amount);
    EXPECT_EQ(quest.Done(), c.done)
        << static_cast<int>(c.mode) << " " << c.invert << " " << c.amount;
  }
  // Only code can force another mode: the check fails with its fault, never completing.
  quest.mode = static_cast<ComparsionMode>(7);
  // With inversion on, an unknown mode that merely counted as "not met" would turn into a
  // completed quest.
  quest.invert = true;
  EXPECT_THROW(
      {
        try {
          quest.Done();
        } catch (const std::logic_error& e) {
          // The message is checked here and the exception thrown on, because EXPECT_THROW itself
          // looks only at the type.
          EXPECT_STREQ(e.what(), "Inconsistent state!");
          throw;
        }
      },
      std::logic_error);
}

TEST_F(QuestKindsTest, AVisitQuestIsDoneWhileTheVisitorStandsInItsBox) {
  engine::GameObject& spot = world.CreateObject("Spot");
  spot.Tf().SetPosition({4, 0, 0});
  auto& box = spot.AddComponent<engine::BoxCollider>();
  // Size is the full edge length: around x = 4 the box spans 3 to 5, so 4.5 is inside and 5.5
  // outside.
  box.size = engine::Vec3(2, 2, 2);
  box.isTrigger = true;
  auto& quest = spot.AddComponent<QuestTriggerVisit>();
  // The player has no collider, so the visit is judged by position alone.
  engine::GameObject& player = world.CreateObject("Player");
  quest.visitor = engine::Handle<engine::GameObject>(&player);
  EXPECT_FALSE(quest.Done());
  player.Tf().SetPosition({4.5f, 0.5f, -0.5f});
  EXPECT_TRUE(quest.Done());
  player.Tf().SetPosition({5.5f, 0, 0});
  // Leaving the box takes the result back: a visit isn't remembered by the quest.
  EXPECT_FALSE(quest.Done());
}

}  // namespace
}  // namespace modules::quest_queue
