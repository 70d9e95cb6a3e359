#pragma once

#include "core/ez_tween/ez_queue.h"

namespace core::ez_tween::tweening {

// The one tween queue a binding runs on its own object. It is stopped when the binding
// goes, so no step outlives the object it moves.
class TweenSlot {
 public:
  TweenSlot() = default;
  TweenSlot(const TweenSlot&) = delete;
  TweenSlot& operator=(const TweenSlot&) = delete;
  ~TweenSlot() { Stop(); }

  // The queue, made at first use.
  EZQueue& Get();
  // The queue emptied (nothing called), ready for new steps.
  EZQueue& Restart() { return Get().Clear(); }
  // The queue with every remaining step finished at once, ready for new steps.
  EZQueue& FinishAndRestart() { return Get().Forward(); }
  void Forward() {
    if (queue_) queue_->Forward();
  }
  void Stop() {
    if (queue_) queue_->Clear();
  }
  const EZQueuePtr& Queue() const { return queue_; }

 private:
  EZQueuePtr queue_;
};

}  // namespace core::ez_tween::tweening
