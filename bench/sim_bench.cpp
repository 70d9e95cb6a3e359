#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/headless_driver.h"
#include "app/paths.h"
#include "engine/log/log.h"

namespace {

// Whole headless runs of the shipped content, left alone or played by the bot: how much
// faster than real time the game runs, which is what makes long balancing runs possible.
// Arguments: game seconds, bot (0 or 1).
void BM_HeadlessRun(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  const auto save = std::filesystem::temp_directory_path() / "bistro_bench_save.db";
  double gameSeconds = 0.0;
  for (auto _ : state) {
    std::filesystem::remove(save);
    bistro::app::SimOptions options;
    options.run.contentDir = bistro::app::DefaultContentDir().string();
    options.run.saveFile = save.string();
    options.seconds = static_cast<double>(state.range(0));
    options.progress = false;
    options.bot = state.range(1) != 0;
    options.run.seed = 7;
    bistro::app::SimReport report;
    std::vector<std::string> errors;
    bistro::app::HeadlessDriver(options).Run(report, errors);
    gameSeconds += report.gameSeconds;
  }
  std::filesystem::remove(save);
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRun)
    ->Args({60, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"seconds", "bot"});

}  // namespace
