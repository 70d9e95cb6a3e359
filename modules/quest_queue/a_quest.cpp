/*
 * Brings quests on and off screen and measures those with a numeric goal. Enter and Exit wrap the
 * OnEnter and OnExit hooks of the concrete quest, while AQuestCount derives completion and its
 * panel values from Current and Target.
 */
#include "modules/quest_queue/a_quest.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "modules/quest_queue/service_quest_queue.h"

namespace modules::quest_queue {

ServiceQuestQueue* AQuest::QuestQueue() {
  return ResolveParent<ServiceQuestQueue>();
}

const core::mvvm::PropertyTable& AQuest::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &AQuest::Visible)
          .Add("PreConditionHintVisible", &AQuest::PreConditionHintVisible)
          .Add("FocusCamera", &AQuest::FocusCamera);
  return table;
}

void AQuest::Enter() {
  // Checking the level first avoids building the message when it would not be written.
  if (engine::Log::Writes(engine::LogLevel::kInfo)) {
    engine::Log::Info("QuestQueue Enter " + TypeName(), Owner().Name());
  }
  Visible.SetValue(true);
  OnEnter();
}

void AQuest::Exit() {
  // Mirrors Enter: both hooks run while Visible is still true.
  OnExit();
  if (engine::Log::Writes(engine::LogLevel::kInfo)) {
    engine::Log::Info("QuestQueue Exit " + TypeName(), Owner().Name());
  }
  Visible.SetValue(false);
}

const core::mvvm::PropertyTable& AQuestCount::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AQuest::Table())
          .Add("ProgressLabel", &AQuestCount::ProgressLabel)
          .Add("Progress", &AQuestCount::Progress)
          .Add("ProgressBounce", &AQuestCount::ProgressBounce);
  return table;
}

// More than a query, as each call also updates the panel. With 3 of 4, Progress is 0.75 and the
// label "3/4"; a target of 0 counts as full progress and avoids the division.
bool AQuestCount::Done() {
  const int current = Current();
  const int target = Target();
  const float progress =
      target != 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f;
  // The bounce plays only when the fraction moves, not on each poll.
  if (progress != Progress.Value()) {
    Progress.SetValue(progress);
    ProgressBounce.Emit();
  }
  ProgressLabel.SetValue(fmt::format("{}/{}", current, target));
  return current >= target;
}

}  // namespace modules::quest_queue
