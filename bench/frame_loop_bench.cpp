/*
 * Measures what change notification costs, first inside whole world frames and then alone. In the
 * frame benchmark each ticker raises its Count in OnUpdate, and a binding on a child object
 * receives the new value by property name. The second benchmark sets one observable directly with
 * a given number of listeners.
 */
#include <benchmark/benchmark.h>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/a_view_model.h"
#include "engine/world/world.h"

namespace {

// A view model that changes a value every frame and a binding that follows it: the
// cheapest shape of the work a busy venue does per object.
class ModelTicker : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<int> Count{0};
  // Built once on first use, starting from the base class's table. The name "Count" must match the
  // property the binding is given below.
  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Count", &ModelTicker::Count);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override { Count.SetValue(Count.Value() + 1); }
};

class BindSum : public core::mvvm::ABindingData<int> {
 public:
  long long sum = 0;

 protected:
  void OnValue(const int& value) override { sum += value; }
};

void BM_FrameWithTickingViewModels(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& object = world.CreateObject("Ticker");
    object.AddComponent<ModelTicker>();
    auto& label = world.CreateObject("Label", &object);
    label.SetActive(false);  // configured before its creation step binds it
    label.AddComponent<BindSum>().property = "Count";
    label.SetActive(true);
  }
  // One untimed frame first, so that the work of starting the new objects stays out of the
  // figures.
  world.Frame(1.0f / 60.0f);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  // Makes the reported rate ticker and label pairs per second, comparable between 100 and 1000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTickingViewModels)->Arg(100)->Arg(1000);

void BM_ObservableSetWithListeners(benchmark::State& state) {
  core::mvvm::ObservableData<int> value{0};
  long long sum = 0;
  std::vector<engine::Subscription> subscriptions;
  for (int i = 0; i < state.range(0); ++i) {
    subscriptions.push_back(value.Subscribe([&sum](const int& v) { sum += v; }));
  }
  int next = 0;
  // Raised before each set, so every value differs from the last, beginning with 1 against the
  // initial 0.
  for (auto _ : state) value.SetValue(++next);
  // Keeps the compiler from discarding the listeners' additions.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ObservableSetWithListeners)->Arg(1)->Arg(8);

}  // namespace
