#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/paths.h"
#include "bench/bench_host.h"
#include "bench/median.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "tools/alloc_counter/alloc_counter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kVenueFrame = 1.0f / 60.0f;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

void WriteJson(const fs::path& file, const nlohmann::json& json) {
  std::ofstream(file) << json.dump(2);
}

// The stress variant of the cafe: the shipped content with the hall open from the start
// and a door that lets `customers` in, one every fifth of a second. With nobody serving
// them they fill the queue and stand there, which is the busy venue's steady frame.
fs::path StressCafe(int customers) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("bistro_bench_cafe_{}", customers);
  fs::remove_all(dir);
  fs::copy(bistro::app::DefaultContentDir(), dir, fs::copy_options::recursive);
  const fs::path hall = dir / "assets/cafe/nodes/hall.json";
  nlohmann::json node = ReadJson(hall);
  node["initialLevel"] = 1;
  WriteJson(hall, node);

  const fs::path scene = dir / "scenes/cafe.json";
  nlohmann::json cafe = ReadJson(scene);
  bool found = false;
  for (auto& object : cafe["objects"]) {
    if (!object.contains("components")) continue;
    for (auto& component : object["components"]) {
      if (component.value("type", "") != "ServiceCustomerCaffeSpawner") continue;
      found = true;
      component["minCustomers"] = customers;
      component["addCustomersMultiplier"] = 0;
      component["timer"] = {{"minCooldown", 0.2}, {"noiseSpread", 0}};
    }
  }
  if (!found) throw std::runtime_error("the cafe scene has no customer spawner any more");
  WriteJson(scene, cafe);
  return dir;
}

// One game on a venue, stepped a frame at a time as the headless runs do, without a bot.
class Venue {
 public:
  Venue(const fs::path& content, const std::string& name)
      : save_(fs::temp_directory_path() / fmt::format("bistro_bench_{}.db", name)),
        host_(bistro::bench::StartVenue(content, save_)) {}
  ~Venue() {
    host_.reset();
    fs::remove(save_);
  }
  Venue(const Venue&) = delete;
  Venue& operator=(const Venue&) = delete;

  void Frame() { host_->Frame(kVenueFrame); }

  // Runs until `customers` are in (or a game minute has gone by), then `settle` seconds.
  void Warm(int customers, float settle) {
    for (int i = 0; i < 3600 && Customers() < customers; ++i) Frame();
    for (int i = 0; i < static_cast<int>(settle / kVenueFrame); ++i) Frame();
  }

  int Customers() {
    const engine::World::Scope scope(host_->World());
    return modules::customers::caffe::ModelCustomerCaffe::Set().Count();
  }
  std::size_t Agents() { return host_->World().Navigation().AgentCount(); }
  std::size_t Avoiding() { return host_->World().Navigation().AvoidingAgentCount(); }
  std::size_t Resting() { return host_->World().Navigation().RestingAgentCount(); }

 private:
  fs::path save_;
  std::unique_ptr<bistro::app::GameHost> host_;
};

// What one measured frame cost.
struct FrameCost {
  double micros = 0.0;
  std::int64_t allocations = 0;
};

// Kept out of line so that a profiler can count the measured frames alone.
[[gnu::noinline]] FrameCost Measure(Venue& venue) {
  const std::int64_t before = bistro::alloc_counter::AllocationCount();
  const auto start = Clock::now();
  venue.Frame();
  const auto end = Clock::now();
  return FrameCost{std::chrono::duration<double, std::micro>(end - start).count(),
                   bistro::alloc_counter::AllocationCount() - before};
}

struct Series {
  std::vector<double> micros;
  std::int64_t allocations = 0;
  void Add(const FrameCost& cost) {
    micros.push_back(cost.micros);
    allocations += cost.allocations;
  }
  double AllocationsPerFrame() const {
    return micros.empty() ? 0.0
                          : static_cast<double>(allocations) / static_cast<double>(micros.size());
  }
};

// The shipped cafe on a fresh save: nobody comes in before the hall is bought, so this is
// the idle frame of the game.
void BM_IdleCafeFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  Venue venue(bistro::app::DefaultContentDir(), "idle");
  // The sources fill their piles in the first game minute; the steady frame comes after.
  venue.Warm(0, 60.0f);
  Series series;
  for (auto _ : state) series.Add(Measure(venue));
  state.counters["medianMicros"] = bistro::bench::Median(series.micros);
  state.counters["allocsPerFrame"] = series.AllocationsPerFrame();
  state.counters["agents"] = static_cast<double>(venue.Agents());
}
BENCHMARK(BM_IdleCafeFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A busy cafe at 24 and at 96 customers, stepped in turn, frame by frame, so that both see
// the same machine: the medians, their ratio against four times the smaller venue, and the
// allocations per frame of each.
void BM_BusyCafeFrames(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  Venue small(StressCafe(24), "busy24");
  Venue large(StressCafe(96), "busy96");
  small.Warm(24, 20.0f);
  large.Warm(96, 20.0f);
  Series smallSeries;
  Series largeSeries;
  for (auto _ : state) {
    smallSeries.Add(Measure(small));
    largeSeries.Add(Measure(large));
  }
  const double small24 = bistro::bench::Median(smallSeries.micros);
  const double large96 = bistro::bench::Median(largeSeries.micros);
  state.counters["us24"] = small24;
  state.counters["us96"] = large96;
  state.counters["ratio96to4x24"] = small24 > 0.0 ? large96 / (4.0 * small24) : 0.0;
  state.counters["allocs24"] = smallSeries.AllocationsPerFrame();
  state.counters["allocs96"] = largeSeries.AllocationsPerFrame();
  state.counters["customers24"] = small.Customers();
  state.counters["customers96"] = large.Customers();
  state.counters["agents24"] = static_cast<double>(small.Agents());
  state.counters["agents96"] = static_cast<double>(large.Agents());
  state.counters["avoiding24"] = static_cast<double>(small.Avoiding());
  state.counters["avoiding96"] = static_cast<double>(large.Avoiding());
  state.counters["resting24"] = static_cast<double>(small.Resting());
  state.counters["resting96"] = static_cast<double>(large.Resting());
}
BENCHMARK(BM_BusyCafeFrames)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
