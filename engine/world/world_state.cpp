/*
 * Hands out per-type slot numbers, destroys a state's instances and seeds its two generators.
 */
#include "engine/world/world_state.h"

#include <atomic>

namespace engine {

std::size_t WorldState::NextSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void WorldState::Clear() {
  while (!made_.empty()) {
    // Copied and unlinked first, because the destructor may call Get and grow made_.
    const Entry entry = made_.back();
    made_.pop_back();
    slots_[entry.slot] = nullptr;
    entry.destroy(entry.object);
  }
}

void WorldState::SeedRandoms(std::uint64_t seed) {
  global_.Seed(seed);
  pick_.Seed(seed ^ 0x5DEECE66DULL);
}

}  // namespace engine
