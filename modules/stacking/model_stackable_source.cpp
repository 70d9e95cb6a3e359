/*
 * Produces items into a pile on a timer. Two node levels steer it: the building's level switches
 * production on and triggers the one-time initial fill through OnLevel, while the upgrade level
 * sets the pile's capacity through OnUpgrade. OnUpdate then counts up to the current row's
 * cooldown and calls FinishConversion, as long as the pile is below the row's maximum.
 */
#include "modules/stacking/model_stackable_source.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableSource::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("IsWork", &ModelStackableSource::IsWork)
          .Add("SourceUpgradeFeedback", &ModelStackableSource::SourceUpgradeFeedback)
          .AddGetter<ModelStackableSource, core::mvvm::ObservableCommand<>>(
              "SourceUpgraded", [](ModelStackableSource& vm) { return vm.SourceUpgraded(); });
  return table;
}

// Without a node nothing would report a level, so the handler is called once by hand, with level 1
// for the building and 0 for the upgrade.
void ModelStackableSource::OnCreate() {
  if (core::mvvm::ReadOnlyObservable<int>* level = NodeLevel()) {
    buildingLevel_ = level->Subscribe([this](const int& value) { OnLevel(value); });
  } else {
    OnLevel(BuildingLevel());
  }
  if (core::mvvm::ReadOnlyObservable<int>* level = channel.NodeLevel()) {
    upgradeLevel_ = level->Subscribe([this](const int& value) { OnUpgrade(value); });
  } else {
    OnUpgrade(0);
  }
}

void ModelStackableSource::OnDestroy() {
  buildingLevel_.Reset();
  upgradeLevel_.Reset();
}

int ModelStackableSource::BuildingLevel() const {
  const core::mvvm::ReadOnlyObservable<int>* level = NodeLevel();
  return level != nullptr ? level->Value() : 1;
}

// The capacity is set on each call, the feedback only on a rise: levels heard as 2, 2, 3 emit
// once, at the 3.
void ModelStackableSource::OnUpgrade(int level) {
  if (ModelStackableBatch* pile = batch.Get()) pile->Capacity.SetValue(channel.Level().maxAmount);
  // The first call reports the level the source starts at; later rises are upgrades (a
  // node re-publishes an unchanged level when its parent moves).
  if (heardAnyUpgrade_ && level > heardUpgrade_) SourceUpgradeFeedback.Emit();
  heardAnyUpgrade_ = true;
  heardUpgrade_ = level;
}

// initialCount is a total to reach, not a number to add: with 3 wanted and 1 in the pile, two are
// spawned. It is zeroed afterwards so that later levels do not refill the pile; an unbuilt source
// or a missing pile returns earlier and keeps it.
void ModelStackableSource::OnLevel(int level) {
  if (level <= 0) return;
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return;
  while (pile->Amount.Value() < initialCount) {
    if (pile->Spawn(pile->AnchorTf()) == nullptr) break;
  }
  initialCount = 0;
}

void ModelStackableSource::FinishConversion() {
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return;
  const engine::GameObject* point = spawnPoint.Get();
  pile->Spawn(point != nullptr ? point->Tf() : Tf());
}

void ModelStackableSource::OnUpdate() {
  if (Muted || BuildingLevel() <= 0) return;
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return;
  const StackableSourceLevel& row = channel.Level();
  IsWork.SetValue(pile->Amount.Value() < row.maxAmount);
  // A full pile stops the timer without resetting it, so the wait resumes where it stood once
  // there is room.
  if (!IsWork.Value()) return;
  if (row.cooldown <= 0.0f) {
    // Content refuses such a row; one made in code produces nothing rather than an item
    // every frame.
    if (!warnedTiming_) {
      warnedTiming_ = true;
      engine::Log::Error(
          fmt::format("ModelStackableSource {}: cooldown must be greater than 0, got {}",
                      Owner().Path(), row.cooldown),
          Owner().Path());
    }
    return;
  }
  Timer += GetWorld().Time().deltaTime;
  if (Timer < row.cooldown) return;
  // The overshoot is dropped: a Timer of 1.02 against a cooldown of 1.0 restarts at 0, not 0.02,
  // and a long frame yields one item at most.
  Timer = 0.0f;
  FinishConversion();
}

}  // namespace modules::stacking
