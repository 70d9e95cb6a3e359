#pragma once

#include <cstddef>

namespace engine::detail {

// Coroutine frames of tasks come from here: a pool of blocks for each size class, so that a
// task started every few frames takes nothing from the heap once as many frames of its
// size have been alive at once. Frames too large for any class go to the heap.
void* AllocateTaskFrame(std::size_t size);
void FreeTaskFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
