#pragma once

#include <cstdint>

namespace bistro::alloc_counter {

// Heap allocations made by this process so far, through any form of operator new. Only a
// program linked with this library counts them: it replaces operator new (the benchmarks
// and the heap tests do; the game's own builds are untouched).
std::int64_t AllocationCount();

}  // namespace bistro::alloc_counter
