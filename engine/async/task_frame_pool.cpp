#include "engine/async/task_frame_pool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>

#include "engine/objects/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BISTRO_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define BISTRO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define BISTRO_POISON(p, n) ((void)(p), (void)(n))
#define BISTRO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB

std::size_t ClassOf(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes;
}

struct FramePools {
  std::mutex mutex;  // tasks run on one thread, but a frame may be made on a loading one
  std::array<std::unique_ptr<BlockPool>, kClassCount + 1> pools;
};

// Never destroyed: a frame may be freed by a world that dies after static destruction
// began. A free block stays poisoned under the address sanitizer, so a task touching a
// finished frame is still caught.
FramePools& Pools() {
  union Storage {
    FramePools value;
    Storage() : value() {}
    ~Storage() {}
  };
  static Storage storage;
  return storage.value;
}

}  // namespace

void* AllocateTaskFrame(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass > kClassCount) return ::operator new(size);
  FramePools& pools = Pools();
  const std::lock_guard lock(pools.mutex);
  std::unique_ptr<BlockPool>& pool = pools.pools[sizeClass];
  if (!pool) pool = std::make_unique<BlockPool>(sizeClass * kClassBytes, 0);
  void* frame = pool->Take();
  BISTRO_UNPOISON(frame, pool->BlockSize());
  return frame;
}

void FreeTaskFrame(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass > kClassCount) {
    ::operator delete(frame);
    return;
  }
  FramePools& pools = Pools();
  const std::lock_guard lock(pools.mutex);
  BlockPool& pool = *pools.pools[sizeClass];
  BISTRO_POISON(frame, pool.BlockSize());
  pool.Give(frame);
}

}  // namespace engine::detail
