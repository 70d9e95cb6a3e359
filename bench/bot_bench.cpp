#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "bench/alloc_counter.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/level_management/manager/service_scene_manager.h"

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
  std::int64_t played = 0;
  for (auto _ : state) {
    fs::remove(save);
    bistro::app::RunOptions options;
    options.contentDir = bistro::app::DefaultContentDir().string();
    options.saveFile = save.string();
    options.venue = 0;
    options.seed = 7;
    bistro::app::GameHost host(options);
    std::vector<std::string> errors;
    if (!host.Start(errors)) {
      throw std::runtime_error(errors.empty() ? "the game did not start" : errors.front());
    }
    engine::World& world = host.World();
    const engine::World::Scope scope(world);
    using modules::level_management::manager::ServiceSceneManager;
    const auto ready = [] {
      const auto* manager =
          core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
      return manager != nullptr && manager->Ready.Value();
    };
    for (int i = 0; i < 1200 && !ready(); ++i) host.Frame(kBotRunFrame);
    if (!ready()) throw std::runtime_error("the cafe did not get ready");
    bistro::app::Bot bot;
    for (int i = 0; i < frames; ++i) {
      const std::int64_t allocationsBefore = bistro::bench::AllocationCount();
      const auto botStart = Clock::now();
      bot.BeforeFrame(world);
      botMicros += BotBenchMicrosSince(botStart);
      botAllocations += bistro::bench::AllocationCount() - allocationsBefore;
      const auto gameStart = Clock::now();
      host.Frame(kBotRunFrame);
      gameMicros += BotBenchMicrosSince(gameStart);
    }
    played += frames;
  }
  fs::remove(save);
  const double perFrame = played > 0 ? 1.0 / static_cast<double>(played) : 0.0;
  state.counters["botMicrosPerFrame"] = botMicros * perFrame;
  state.counters["gameMicrosPerFrame"] = gameMicros * perFrame;
  state.counters["botShare"] =
      botMicros + gameMicros > 0.0 ? botMicros / (botMicros + gameMicros) : 0.0;
  state.counters["botAllocsPerFrame"] = static_cast<double>(botAllocations) * perFrame;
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
