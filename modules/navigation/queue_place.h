#pragma once

#include <vector>

#include "engine/objects/tracked.h"

namespace modules::navigation {

// The place of `member` in a queue counted over the members still alive (a member that
// died without leaving holds no place); -1 when it is not queued.
template <class Member, class Queued>
int QueuePlace(const std::vector<engine::Handle<Queued>>& queue, const Member& member) {
  int index = 0;
  for (const engine::Handle<Queued>& entry : queue) {
    const Queued* alive = entry.Get();
    if (alive == nullptr) continue;
    if (alive == &member) return index;
    ++index;
  }
  return -1;
}

}  // namespace modules::navigation
