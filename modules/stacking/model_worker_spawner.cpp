/*
 * Keeps the number of living workers up to the node's level. SpawnMissing does the hiring, once at
 * start for the level already reached and again after each purchase, which arrives through the
 * node's upgrade signal and AmountUpgradedFeedback.
 */
#include "modules/stacking/model_worker_spawner.h"

#include "core/pooling/pooling_ext.h"
#include "engine/world/world.h"
#include "modules/stacking/model_stack_worker.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelWorkerSpawner::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("AmountUpgradedFeedback", &ModelWorkerSpawner::AmountUpgradedFeedback)
          .AddGetter<ModelWorkerSpawner, core::mvvm::ObservableCommand<>>(
              "AmountUpgraded", [](ModelWorkerSpawner& vm) { return vm.AmountUpgraded(); });
  return table;
}

void ModelWorkerSpawner::OnCreate() {
  feedback_ = AmountUpgradedFeedback.Subscribe([this] { SpawnMissing(); });
  // No upgrade window plays a feedback sequence yet, so a purchase is its own feedback.
  if (core::mvvm::ObservableCommand<>* upgraded = AmountUpgraded()) {
    upgraded_ = upgraded->Subscribe([this] { AmountUpgradedFeedback.Emit(); });
  }
}

void ModelWorkerSpawner::OnDestroy() {
  feedback_.Reset();
  upgraded_.Reset();
}

void ModelWorkerSpawner::OnStart() {
  SpawnMissing();
}

// Dead workers are dropped from the list first, so they are replaced: at level 3 with one alive,
// two are spawned. A level below the current count removes nobody, and without a node nobody is
// hired.
void ModelWorkerSpawner::SpawnMissing() {
  const core::mvvm::ObservableData<int>* level = NodeLevel();
  if (level == nullptr) return;
  std::erase_if(current_, [](const engine::Handle<ModelStackWorker>& w) { return !w.Alive(); });
  while (static_cast<int>(current_.size()) < level->Value()) {
    ModelStackWorker* worker =
        core::pooling::PoolingExt::SpawnPoolable<ModelStackWorker>(GetWorld(), prefab);
    // A failed spawn ends the loop, which would otherwise never reach the level; the next call
    // tries again.
    if (worker == nullptr) return;
    worker->Init(Tf(), chillPoint, recyclePoint);
    current_.emplace_back(worker);
  }
}

}  // namespace modules::stacking
