#pragma once

#include <cstdint>

namespace bistro::alloc_counter {

// Heap allocations made by this process so far, through any form of operator new. Only a
// program linked with this library counts them: it replaces operator new (the benchmarks
// and the heap tests do; the game's own builds are untouched).
std::int64_t AllocationCount();

// While recording, every allocation keeps its call stack (up to a fixed number, in static
// room: recording allocates nothing itself). PrintStacks writes them to stderr as
// `binary(+offset)` lines that addr2line turns into names; ClearStacks forgets them.
void RecordStacks(bool on);
void ClearStacks();
int RecordedStacks();
void PrintStacks();

}  // namespace bistro::alloc_counter
