#include <benchmark/benchmark.h>

#include "core/dependency_management/kel_locator.h"
#include "engine/objects/tracked.h"
#include "engine/world/world.h"

namespace {

struct BenchService : engine::Tracked {};

// What a consumer pays each time it reads a service property: the current world, then the
// type's slot in it.
void BM_ResolveService(benchmark::State& state) {
  engine::World world;
  BenchService service;
  core::dependency_management::KelLocator::Single<BenchService>().Attach(
      engine::Handle<BenchService>(&service));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        core::dependency_management::KelLocator::Resolve<BenchService>(true).Get());
  }
}
BENCHMARK(BM_ResolveService);

}  // namespace
