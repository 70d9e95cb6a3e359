#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/screen/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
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

#if defined(BISTRO_COUNTS_ALLOCATIONS)
constexpr float kFrame = 1.0f / 60.0f;

// The shipped cafe on a fresh save, booted until it is ready.
class ReadyCafe {
 public:
  ReadyCafe() {
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (scratch_ / "save.db").string();
    options.venue = 0;
    host_ = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    started_ = host_->Start(errors);
    for (int i = 0; i < 1200 && started_ && !Ready(); ++i) host_->Frame(kFrame);
  }
  bool Ready() const {
    using modules::level_management::manager::ServiceSceneManager;
    auto* manager =
        core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
    return manager != nullptr && manager->Ready.Value();
  }
  GameHost& Host() { return *host_; }

 private:
  test_support::ScratchDir scratch_;
  std::unique_ptr<GameHost> host_;
  bool started_ = false;
};
#endif

// Left alone once it is ready, a steady frame of the game takes nothing from the heap, so
// a long run does not churn the allocator.
TEST(SteadyFrameAllocationTest, AReadyCafeLeftAloneAllocatesNothingPerFrame) {
#if !defined(BISTRO_COUNTS_ALLOCATIONS)
  GTEST_SKIP() << "allocations are counted through the address sanitizer's hooks";
#else
  ReadyCafe cafe;
  ASSERT_TRUE(cafe.Ready());
  // Pools, lists and scratch buffers reach their size, and the sources fill their piles,
  // within the first game minute.
  for (int i = 0; i < 3600; ++i) cafe.Host().Frame(kFrame);
  const long made = AllocationsDuring([&] {
    for (int i = 0; i < 120; ++i) cafe.Host().Frame(kFrame);
  });
  EXPECT_EQ(made, 0) << "heap allocations in 120 steady frames";
#endif
}

// The bot looks at the venue four times a second and steers every frame while it plays:
// once its buffers have their size, neither takes anything from the heap, however busy
// the venue is.
TEST(SteadyFrameAllocationTest, TheBotPlayingTheCafeAllocatesNothingPerLook) {
#if !defined(BISTRO_COUNTS_ALLOCATIONS)
  GTEST_SKIP() << "allocations are counted through the address sanitizer's hooks";
#else
  ReadyCafe cafe;
  ASSERT_TRUE(cafe.Ready());
  Bot bot;
  engine::World& world = cafe.Host().World();
  for (int i = 0; i < 3600; ++i) {
    bot.BeforeFrame(world);
    cafe.Host().Frame(kFrame);
  }
  const int decisionsBefore = bot.Decisions();
  long made = 0;
  for (int i = 0; i < 1200; ++i) {
    made += AllocationsDuring([&] { bot.BeforeFrame(world); });
    cafe.Host().Frame(kFrame);
  }
  EXPECT_GE(bot.Decisions() - decisionsBefore, 70) << "the bot looked every quarter second";
  EXPECT_EQ(made, 0) << "heap allocations by the bot in 1200 frames of play";
#endif
}

// A press looks up the graphics under the pointer over every canvas: the bot taps every
// few seconds, and a tap's frame is a steady one too.
TEST(SteadyFrameAllocationTest, FindingWhatLiesUnderThePointerAllocatesNothing) {
#if !defined(BISTRO_COUNTS_ALLOCATIONS)
  GTEST_SKIP() << "allocations are counted through the address sanitizer's hooks";
#else
  ReadyCafe cafe;
  ASSERT_TRUE(cafe.Ready());
  engine::World& world = cafe.Host().World();
  const engine::EventSystem* events = nullptr;
  for (const engine::GameObject* root : world.Roots()) {
    if (events == nullptr) events = root->GetComponentInChildren<engine::EventSystem>(false);
  }
  ASSERT_NE(events, nullptr);
  const engine::Screen& screen = world.GetScreen();
  const auto width = static_cast<float>(screen.Width());
  const auto height = static_cast<float>(screen.Height());
  std::vector<engine::Graphic*> hits;
  std::size_t hitPoints = 0;
  auto sweep = [&] {
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 12; ++x) {
        const engine::Vec2 point((static_cast<float>(x) + 0.5f) * width / 12.0f,
                                 (static_cast<float>(y) + 0.5f) * height / 24.0f);
        events->RaycastAll(point, hits);
        if (!hits.empty()) ++hitPoints;
      }
    }
  };
  sweep();  // the kept lists reach their size
  const std::size_t warmHits = hitPoints;
  hitPoints = 0;
  const long made = AllocationsDuring(sweep);
  EXPECT_GT(warmHits, 0u) << "the sweep crossed the cafe's interface";
  EXPECT_EQ(hitPoints, warmHits);
  EXPECT_EQ(made, 0) << "heap allocations looking under 288 points";
#endif
}

}  // namespace
}  // namespace bistro::app
