#pragma once

#include <cstdint>

namespace bistro::bench {

// Heap allocations made by this process so far (the bench binary replaces operator new).
std::int64_t AllocationCount();

}  // namespace bistro::bench
