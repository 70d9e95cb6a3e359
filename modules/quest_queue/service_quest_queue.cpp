/*
 * Runs quests one after another, with the step node's level as the record of the position.
 * OnCreate collects and sorts them, and a delayed InitQuest enters the one at that level. OnUpdate
 * then polls it, and once it is done CompleteQuest raises the level and calls InitQuest for the
 * next. While current_ is empty, OnUpdate does nothing.
 */
#include "modules/quest_queue/service_quest_queue.h"

#include <algorithm>

#include "core/analytics/analytics_events.h"
#include "core/analytics/service_kel_analytics.h"
#include "engine/async/task.h"
#include "engine/world/world.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/i_quest_arrow_system.h"

namespace modules::quest_queue {

namespace {

// The sort key for quests: the object's place among its parent's children, or 0 for an object
// without a parent.
std::size_t SiblingIndex(const engine::GameObject& object) {
  const engine::GameObject* parent = object.Parent();
  if (parent == nullptr) return 0;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (&parent->Child(i) == &object) return i;
  }
  return 0;
}

}  // namespace

const core::mvvm::PropertyTable& ServiceQuestQueue::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("ArrowVisible", &ServiceQuestQueue::ArrowVisible);
  return table;
}

int ServiceQuestQueue::QuestProgress() const {
  const progression::ProgressionNode* node = step.Get();
  return node != nullptr ? node->Level().Value() : 0;
}

void ServiceQuestQueue::OnCreate() {
  Container().Attach(engine::Handle<ServiceQuestQueue>(this));
  std::vector<AQuest*> found;
  Owner().GetComponentsInChildren<AQuest>(found);
  // Quests under different parents can share an index; the stable sort leaves those in the order
  // they were found.
  std::stable_sort(found.begin(), found.end(), [](const AQuest* a, const AQuest* b) {
    return SiblingIndex(a->Owner()) < SiblingIndex(b->Owner());
  });
  quests_.clear();
  for (AQuest* quest : found) quests_.emplace_back(quest);
}

void ServiceQuestQueue::OnStart() {
  StartTask(StartLater());
}

void ServiceQuestQueue::OnDestroy() {
  // Withdraws the running quest's targets, which would otherwise stay with the arrow system after
  // the queue is gone.
  if (AQuest* quest = Current()) ShowArrows(*quest, false);
  Container().Detach(engine::Handle<ServiceQuestQueue>(this));
}

engine::Task<> ServiceQuestQueue::StartLater() {
  co_await engine::WaitRealSeconds(kStartDelaySeconds);
  InitQuest();
}

void ServiceQuestQueue::InitQuest() {
  const int index = QuestProgress();
  // With three quests, a level of 3 or more means all are done and removes the queue's object; a
  // negative level only leaves the queue idle.
  if (index < 0 || index >= static_cast<int>(quests_.size())) {
    if (index >= static_cast<int>(quests_.size())) GetWorld().Destroy(Owner());
    return;
  }
  AQuest* quest = quests_[static_cast<std::size_t>(index)].Get();
  if (quest == nullptr) return;
  // Set before the camera signal and Enter, so code reached from either finds this quest through
  // Current().
  current_ = engine::Handle<AQuest>(quest);
  if (quest->focusCameraAtStart) quest->FocusCamera.Emit();
  quest->Enter();
}

void ServiceQuestQueue::OnUpdate() {
  AQuest* quest = Current();
  if (quest == nullptr) return;
  const bool ready = quest->IsPreConditionSatisfied();
  ArrowVisible.SetValue(ready);
  quest->PreConditionHintVisible.SetValue(!ready);
  // The arrows go while the quest is still at hand, since CompleteQuest clears current_. The
  // return keeps the call below from adding them again.
  if (quest->Done()) {
    ShowArrows(*quest, false);
    StartTask(CompleteQuest(true));
    return;
  }
  ShowArrows(*quest, ready);
}

void ServiceQuestQueue::ShowArrows(AQuest& quest, bool shown) {
  IQuestArrowSystem* arrows = IQuestArrowSystem::Container().Resolve(true).Get();
  if (arrows == nullptr) return;
  if (shown) {
    arrows->Add(quest.arrowTargets);
  } else {
    arrows->Remove(quest.arrowTargets);
  }
}

engine::Task<> ServiceQuestQueue::CompleteQuest(bool automatic) {
  AQuest* quest = Current();
  if (quest == nullptr) co_return;
  quest->PreConditionHintVisible.SetValue(false);
  quest->Exit();
  // A negative analyticsStep keeps a quest out of analytics.
  if (quest->analyticsStep >= 0) {
    if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
      analytics->Send(core::analytics::EventQuestCompleted(sceneNumber, quest->analyticsStep,
                                                           quest->Owner().Name()));
    }
  }
  // Must precede InitQuest, which reads its index from this level: going from 1 to 2 makes
  // quests_[2] the next one.
  if (progression::ProgressionNode* node = step.Get()) {
    node->Level().SetValue(node->Level().Value() + 1);
  }
  current_.Reset();
  // When not automatic, a second passes with no current quest before the next is entered.
  if (!automatic) co_await engine::WaitSeconds(1.0);
  InitQuest();
}

}  // namespace modules::quest_queue
