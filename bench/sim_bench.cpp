#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/headless_driver.h"
#include "app/paths.h"
#include "engine/log/log.h"

namespace {

// Whole headless runs of the shipped content: how much faster than real time the game
// runs, which is what makes long balancing runs possible.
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
    bistro::app::SimReport report;
    std::vector<std::string> errors;
    bistro::app::HeadlessDriver(options).Run(report, errors);
    gameSeconds += report.gameSeconds;
  }
  std::filesystem::remove(save);
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRun)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
