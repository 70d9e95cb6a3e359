#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table.h"
#include "modules/stacking/stackable_source_level.h"

namespace modules::stacking {

class ModelStackableBatch;

// A station that makes items of one kind into its pile, one per cooldown of its level,
// until the pile holds the level's maximum. Built from the first level of its own node;
// its upgrade node's table gives the timing and the pile's capacity.
class ModelStackableSource : public progression::ProgressionBuilding {
 public:
  // Configuration.
  progression::ProgressionTable<StackableSourceLevel> channel;
  engine::Handle<engine::GameObject> spawnPoint;  // this object when unset
  engine::Handle<ModelStackableBatch> batch;
  int initialCount = 0;  // items placed once, when the source is first seen built

  core::mvvm::ObservableData<bool> IsWork{false};
  core::mvvm::ObservableCommand<> SourceUpgradeFeedback;
  // Set by whoever takes the source over (the delivery car): no production meanwhile.
  bool Muted = false;
  // Seconds since the last item.
  float Timer = 0.0f;

  // The upgrade node's signal; nullptr without one.
  core::mvvm::ObservableCommand<>* SourceUpgraded() const { return channel.NodeUpgraded(); }

  void OnUpgrade(int level);
  void OnLevel(int level);
  void FinishConversion();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  // The building's level; a source without a building node stands from the start.
  int BuildingLevel() const;

  engine::Subscription buildingLevel_;
  engine::Subscription upgradeLevel_;
  int heardUpgrade_ = 0;
  bool heardAnyUpgrade_ = false;
  bool warnedTiming_ = false;
};

}  // namespace modules::stacking
