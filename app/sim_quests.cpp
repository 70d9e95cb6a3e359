/*
 * Remembers the step node of the last live quest queue seen, so that the quest index can still be
 * read after the queue has gone.
 */
#include "app/sim_quests.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/service_quest_queue.h"

namespace bistro::app {

void QuestWatch::Frame(engine::World& world) {
  using modules::quest_queue::ServiceQuestQueue;
  const ServiceQuestQueue* queue =
      core::dependency_management::KelLocator::Single<ServiceQuestQueue>(world).Resolve(true).Get();
  // Without a live queue the old handle is kept, not cleared.
  if (queue != nullptr && queue->step.Alive()) step_ = queue->step;
}

std::optional<int> QuestWatch::Step() const {
  const modules::progression::ProgressionNode* node = step_.Get();
  // Covers both a run that never saw a queue and a node that has since gone.
  if (node == nullptr) return std::nullopt;
  return node->Level().Value();
}

}  // namespace bistro::app
