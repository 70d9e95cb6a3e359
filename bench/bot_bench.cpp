#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "bench/bench_host.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kBotRunFrame = 1.0f / 60.0f;

double BotBenchMicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The shipped cafe on a fresh save played by the bot from the moment it is ready, as
// `bistro sim --bot` plays it, with the bot's part of every frame timed apart from the
// game's. Arguments: game seconds played.
void BM_BotPlayingCafe(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  const fs::path save = fs::temp_directory_path() / "bistro_bench_bot.db";
  const int frames = static_cast<int>(static_cast<double>(state.range(0)) / kBotRunFrame);
  double botMicros = 0.0;
  double gameMicros = 0.0;
  std::int64_t botAllocations = 0;
  std::int64_t gameAllocations = 0;
  // Frames that put no new object into the world (no spawn, no station built, no window
  // filled from a template), and what they took from the heap: the steady frames.
  std::int64_t steadyFrames = 0;
  std::int64_t steadyAllocations = 0;
  std::int64_t allocatingSteadyFrames = 0;
  std::int64_t played = 0;
  // BISTRO_ALLOC_STACKS=1 prints the call stack of every allocation in a steady frame.
  const bool printStacks = std::getenv("BISTRO_ALLOC_STACKS") != nullptr;
  for (auto _ : state) {
    const std::unique_ptr<bistro::app::GameHost> host =
        bistro::bench::StartVenue(bistro::app::DefaultContentDir(), save);
    bistro::bench::RunUntilReady(*host);
    engine::World& world = host->World();
    const engine::World::Scope scope(world);
    bistro::app::Bot bot;
    bistro::alloc_counter::RecordStacks(printStacks);
    for (int i = 0; i < frames; ++i) {
      bistro::alloc_counter::ClearStacks();
      const std::int64_t allocationsBefore = bistro::alloc_counter::AllocationCount();
      const auto botStart = Clock::now();
      bot.BeforeFrame(world);
      botMicros += BotBenchMicrosSince(botStart);
      botAllocations += bistro::alloc_counter::AllocationCount() - allocationsBefore;
      const std::uint64_t objectsBefore = world.ObjectsAttached();
      const std::int64_t gameAllocationsBefore = bistro::alloc_counter::AllocationCount();
      const auto gameStart = Clock::now();
      host->Frame(kBotRunFrame);
      gameMicros += BotBenchMicrosSince(gameStart);
      const std::int64_t frameAllocations =
          bistro::alloc_counter::AllocationCount() - allocationsBefore;
      gameAllocations += bistro::alloc_counter::AllocationCount() - gameAllocationsBefore;
      if (world.ObjectsAttached() == objectsBefore) {
        ++steadyFrames;
        steadyAllocations += frameAllocations;
        if (frameAllocations > 0) ++allocatingSteadyFrames;
        if (frameAllocations > 0 && printStacks) {
          std::fprintf(stderr, "steady frame %d:\n", i);
          bistro::alloc_counter::PrintStacks();
        }
      }
    }
    bistro::alloc_counter::RecordStacks(false);
    played += frames;
  }
  fs::remove(save);
  const double perFrame = played > 0 ? 1.0 / static_cast<double>(played) : 0.0;
  state.counters["botMicrosPerFrame"] = botMicros * perFrame;
  state.counters["gameMicrosPerFrame"] = gameMicros * perFrame;
  state.counters["botShare"] =
      botMicros + gameMicros > 0.0 ? botMicros / (botMicros + gameMicros) : 0.0;
  state.counters["botAllocsPerFrame"] = static_cast<double>(botAllocations) * perFrame;
  state.counters["gameAllocsPerFrame"] = static_cast<double>(gameAllocations) * perFrame;
  state.counters["steadyFrameShare"] = static_cast<double>(steadyFrames) * perFrame;
  state.counters["steadyAllocsPerFrame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                       : 0.0;
  state.counters["allocatingSteadyFrames"] = static_cast<double>(allocatingSteadyFrames);
  state.counters["gameSecondsPerSecond"] =
      botMicros + gameMicros > 0.0
          ? static_cast<double>(played) * kBotRunFrame / ((botMicros + gameMicros) * 1e-6)
          : 0.0;
}
BENCHMARK(BM_BotPlayingCafe)
    ->Arg(900)
    ->ArgName("seconds")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
