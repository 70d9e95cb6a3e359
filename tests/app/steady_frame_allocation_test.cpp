#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "tests/support/scratch_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime exports this (its header ships with clang only).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define BISTRO_COUNTS_ALLOCATIONS 1
#endif

namespace bistro::app {
namespace {

#if defined(BISTRO_COUNTS_ALLOCATIONS)
// The sanitizer's allocator calls these for every allocation of the process; only the
// ones made while counting is on are counted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void OnMalloc(const volatile void* /*ptr*/, std::size_t /*size*/) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void* /*ptr*/) {}

long AllocationsDuring(const std::function<void()>& work) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
  EXPECT_TRUE(installed);
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations.load();
}
#endif

// The shipped cafe on a fresh save, left alone once it is ready: a steady frame of the game
// takes nothing from the heap, so a long run does not churn the allocator.
TEST(SteadyFrameAllocationTest, AReadyCafeLeftAloneAllocatesNothingPerFrame) {
#if !defined(BISTRO_COUNTS_ALLOCATIONS)
  GTEST_SKIP() << "allocations are counted through the address sanitizer's hooks";
#else
  const test_support::ScratchDir scratch;
  RunOptions options;
  options.contentDir = DefaultContentDir().string();
  options.saveFile = (scratch / "save.db").string();
  options.venue = 0;
  GameHost host(options);
  std::vector<std::string> errors;
  ASSERT_TRUE(host.Start(errors)) << (errors.empty() ? "" : errors.front());
  constexpr float kFrame = 1.0f / 60.0f;
  using modules::level_management::manager::ServiceSceneManager;
  auto ready = [&] {
    auto* manager =
        core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
    return manager != nullptr && manager->Ready.Value();
  };
  for (int i = 0; i < 1200 && !ready(); ++i) host.Frame(kFrame);
  ASSERT_TRUE(ready());
  // Pools, lists and scratch buffers reach their size, and the sources fill their piles,
  // within the first game minute.
  for (int i = 0; i < 3600; ++i) host.Frame(kFrame);
  const long made = AllocationsDuring([&] {
    for (int i = 0; i < 120; ++i) host.Frame(kFrame);
  });
  EXPECT_EQ(made, 0) << "heap allocations in 120 steady frames";
#endif
}

}  // namespace
}  // namespace bistro::app
