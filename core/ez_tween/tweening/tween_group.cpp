/*
 * Keeps a list of queues that grows only when none is idle, so repeated commands reuse earlier
 * queues.
 */
#include "core/ez_tween/tweening/tween_group.h"

#include <algorithm>

#include "core/ez_tween/ez.h"

namespace core::ez_tween::tweening {

EZQueue& TweenGroup::Spawn() {
  for (const EZQueuePtr& queue : queues_) {
    // A queue that is not running but still holds steps is passed over, so no animation lands
    // behind another's steps.
    if (!queue->IsRunning() && queue->StepCount() == 0) return *queue;
  }
  queues_.push_back(EZ::Spawn());
  return *queues_.back();
}

void TweenGroup::Stop() {
  for (const EZQueuePtr& queue : queues_) queue->Clear();
}

std::size_t TweenGroup::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(
      queues_.begin(), queues_.end(), [](const EZQueuePtr& q) { return q->IsRunning(); }));
}

}  // namespace core::ez_tween::tweening
