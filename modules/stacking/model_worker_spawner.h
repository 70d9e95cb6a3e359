#pragma once

#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::stacking {

class ModelStackWorker;

// Hires workers: its node's level is how many there are. They start at the spawner and
// stay for the rest of the scene.
class ModelWorkerSpawner : public progression::ProgressionBuilding {
 public:
  // Configuration.
  engine::Handle<engine::Template> prefab;  // its root carries a ModelStackWorker
  engine::Handle<engine::GameObject> chillPoint;
  engine::Handle<engine::GameObject> recyclePoint;

  // Emitted by the upgrade feedback; new workers come then.
  core::mvvm::ObservableCommand<> AmountUpgradedFeedback;

  core::mvvm::ObservableCommand<>* AmountUpgraded() const { return NodeUpgraded(); }
  // The workers hired so far, oldest first.
  const std::vector<engine::Handle<ModelStackWorker>>& Current() const { return current_; }

  // Hires until as many workers live as the node's level says.
  void SpawnMissing();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  engine::Subscription feedback_;
  engine::Subscription upgraded_;
  std::vector<engine::Handle<ModelStackWorker>> current_;
};

}  // namespace modules::stacking
