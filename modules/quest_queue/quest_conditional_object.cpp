#include "modules/quest_queue/quest_conditional_object.h"

#include "engine/world/world.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/service_quest_queue.h"

namespace modules::quest_queue {

// The queue may be created after this object: it is followed from whenever it registers.
void QuestConditionalObject::OnCreate() {
  queue_ = ServiceQuestQueue::Container().Observable().Subscribe(
      [this](const engine::Handle<ServiceQuestQueue>& queue) { Follow(queue.Get()); });
}

void QuestConditionalObject::OnDestroy() {
  queue_.Reset();
  step_.Reset();
}

void QuestConditionalObject::Follow(ServiceQuestQueue* queue) {
  progression::ProgressionNode* node = queue != nullptr ? queue->step.Get() : nullptr;
  if (node == nullptr) return;
  step_ = node->Level().Subscribe([this](const int& step) { OnStep(step); });
}

// Hidden at once, so that it is never drawn again, even in a frame where the step passes
// while the scene is still being made.
void QuestConditionalObject::OnStep(int step) {
  if (step < destroyStep || Owner().Destroying()) return;
  Owner().SetActive(false);
  GetWorld().Destroy(Owner());
}

}  // namespace modules::quest_queue
