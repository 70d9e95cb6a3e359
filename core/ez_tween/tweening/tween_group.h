#pragma once

#include <cstddef>
#include <vector>

#include "core/ez_tween/ez_queue.h"

namespace core::ez_tween::tweening {

// Tween queues a binding starts side by side (a new one per command, earlier ones keep
// running). Finished queues are reused; all are stopped when the binding goes.
class TweenGroup {
 public:
  TweenGroup() = default;
  TweenGroup(const TweenGroup&) = delete;
  TweenGroup& operator=(const TweenGroup&) = delete;
  ~TweenGroup() { Stop(); }

  // An idle queue for a new animation.
  EZQueue& Spawn();
  void Stop();
  std::size_t RunningCount() const;

 private:
  std::vector<EZQueuePtr> queues_;
};

}  // namespace core::ez_tween::tweening
