#include <benchmark/benchmark.h>

#include <memory>

#include "engine/objects/component.h"
#include "engine/world/world.h"

namespace {

class Marker : public engine::Component {};

// Tearing a world down is linear in its objects: a venue of many thousands of loose
// objects must not take seconds to close.
void BM_WorldTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < state.range(0); ++i) {
      engine::GameObject& root = world->CreateObject("Root");
      root.AddComponent<Marker>();
      world->CreateObject("Child", &root);
    }
    state.ResumeTiming();
    world.reset();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WorldTeardown)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
