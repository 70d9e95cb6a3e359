#pragma once

#include "core/ez_tween/ez_queue.h"

namespace core::ez_tween {

// The entry point of the tween engine: queues come from the runner registered in the
// locator (one per world).
class EZ {
 public:
  EZ() = delete;

  // A new, empty queue. Raises "Service EZRunner not registered" when no runner exists.
  static EZQueuePtr Spawn();
};

}  // namespace core::ez_tween
