/*
 * Replaces the global operator new and delete so that allocations pass through Allocate or
 * AllocateAligned, which raise one process-wide counter. While recording is on, they also save a
 * backtrace in a fixed static table. Turn recording off and let other threads finish allocating
 * before printing, because a slot is counted before its contents are written.
 */
#include "tools/alloc_counter/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// Every form of operator new counts once and goes to malloc; the deletes free.
namespace {

std::atomic<std::int64_t> allocations{0};

constexpr int kStackDepth = 32;
constexpr int kMaxStacks = 2048;
struct RecordedStack {
  void* frames[kStackDepth];
  int depth;
  std::size_t size;
};
RecordedStack stacks[kMaxStacks];
std::atomic<int> stackCount{0};
std::atomic<bool> recording{false};
// backtrace may allocate on its first call: those allocations are not recorded again.
thread_local bool insideRecord = false;

// Atomically taking the index gives threads separate slots. Once the table is full, the count
// keeps rising but nothing more is stored, which is why RecordedStacks clamps it.
void Record(std::size_t size) {
  // The flag is per thread, so an allocation made by backtrace itself stops here instead of
  // recursing, yet it has already been counted by the caller.
  if (!recording.load(std::memory_order_relaxed) || insideRecord) return;
  insideRecord = true;
  const int index = stackCount.fetch_add(1, std::memory_order_relaxed);
  if (index < kMaxStacks) {
    stacks[index].depth = backtrace(stacks[index].frames, kStackDepth);
    stacks[index].size = size;
  }
  insideRecord = false;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Record(size);
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null, so one byte is requested.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Record(size);
  const auto alignment = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment for aligned_alloc: 20 bytes at alignment 16
  // give 35 / 16 * 16 = 32. A size of zero stays zero here and becomes one full alignment unit
  // below.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace bistro::alloc_counter {

std::int64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

void RecordStacks(bool on) {
  if (on && !recording.load()) {
    void* warm[1];
    insideRecord = true;
    backtrace(warm, 1);  // loads the unwinder before anything is recorded
    insideRecord = false;
  }
  recording.store(on);
}

// Only the count is reset; old entries stay in the table until new ones overwrite them.
void ClearStacks() {
  stackCount.store(0);
}

int RecordedStacks() {
  const int count = stackCount.load();
  return count < kMaxStacks ? count : kMaxStacks;
}

void PrintStacks() {
  const int count = RecordedStacks();
  for (int i = 0; i < count; ++i) {
    std::fprintf(stderr, "allocation of %zu bytes:\n", stacks[i].size);
    // backtrace_symbols_fd writes straight to the descriptor, past stdio, so flushing first keeps
    // the heading above its frames.
    std::fflush(stderr);
    backtrace_symbols_fd(stacks[i].frames, stacks[i].depth, STDERR_FILENO);
  }
}

}  // namespace bistro::alloc_counter

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Allocate reports failure by throwing, which must not leave a noexcept function, so it becomes
  // the null result that nothrow callers test for.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
// Memory from both malloc and aligned_alloc is released with free, so the deletes can ignore the
// size and alignment they receive.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
