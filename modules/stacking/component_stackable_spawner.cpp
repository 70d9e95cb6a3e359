#include "modules/stacking/component_stackable_spawner.h"

#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

void ComponentStackableSpawner::OnCreate() {
  core::mvvm::ReadOnlyObservable<int>* level = channelInitialAmount.NodeLevel();
  if (level == nullptr) {
    // Without a node the table still has a row to read: fill once from it.
    OnLevel(0);
    return;
  }
  level_ = level->Subscribe([this](const int& value) { OnLevel(value); });
}

void ComponentStackableSpawner::OnDestroy() {
  level_.Reset();
}

void ComponentStackableSpawner::OnLevel(int /*level*/) {
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return;
  const int amount = channelInitialAmount.Level();
  pile->Capacity.SetValue(amount);
  while (_spawned < amount) {
    ++_spawned;
    pile->Spawn(pile->AnchorTf());
  }
}

}  // namespace modules::stacking
