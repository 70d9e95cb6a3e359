#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/conveyor/conveyor_branch.h"
#include "modules/conveyor/conveyor_entry.h"
#include "modules/conveyor/products/stackable_upgrade_type.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::conveyor {

class ModelStackableUpgradeable;

// Takes raw items from its input pile and sends one product per item along its belts in
// turn; upgraders over a belt bake the products, which land in the belt's result pile.
// Each belt's label shows what its built upgraders add to a product's price.
class ModelConveyor : public progression::ProgressionBuilding {
 public:
  // Configuration.
  float spawnCooldown = 2.0f;
  std::vector<ConveyorBranch> branches;
  engine::Handle<stacking::ModelStackableBatch> src;  // the input pile
  progression::ProgressionTable<float> speed;         // path length units per second
  progression::ProgressionTable<int> capacity;        // the input pile and every result pile
  // The venue's money, used for the labels while no levels map names the current one.
  engine::Handle<looting::LootableDefinition> currency;

  core::mvvm::ObservableData<bool> IsWorking{false};
  core::mvvm::ObservableCommand<> EntryFinished;
  // Emitted when the capacity or the speed node has been upgraded.
  core::mvvm::ObservableCommand<> ConveyorUpgradeFeedback;

  // The products on the belts, oldest first.
  const std::vector<ConveyorEntry>& Entries() const { return entries_; }
  int BranchStepper() const { return branchStepper_; }
  const std::string& MoneyIconName() const { return moneyIconName_; }
  // Game time from which the next product may start.
  double SpawnReadyTime() const { return spawnReadyTime_; }
  // The capacity node's upgrade signal; nullptr without a node.
  core::mvvm::ObservableCommand<>* ConveyorUpgraded() const { return capacity.NodeUpgraded(); }

  bool IsBuilt() const;
  // The label of branch `branch`: what its built upgraders' full stages add to a product,
  // a space and the money icon.
  std::string BuildProductCost(int branch);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // What the conveyor keeps per branch beside its configuration.
  struct BranchState {
    // An unplaced copy of the product template, read for the full stage prices.
    std::unique_ptr<engine::GameObject> prototype;
    engine::Handle<engine::Template> prototypeOf;
    // The stages the label was last written for.
    std::vector<StackableUpgradeType> labelled;
    bool labelValid = false;
    // The result pile makes no products: the branch takes nothing.
    bool faulty = false;
  };

  void ApplyCapacity();
  void ApplySpeed();
  void RefreshLabels();
  void MoveEntries(float deltaTime);
  void SpawnNext();
  void Finish(ModelStackableUpgradeable& product, ConveyorBranch& branch);
  ModelStackableUpgradeable* MakeProduct(int branch);
  const ModelStackableUpgradeable* Prototype(int branch);
  void BuiltStages(const ConveyorBranch& branch, std::vector<StackableUpgradeType>& out) const;
  BranchState& State(int branch);

  std::vector<ConveyorEntry> entries_;
  std::vector<BranchState> states_;
  std::vector<StackableUpgradeType> stages_;  // reused by every label refresh
  int branchStepper_ = 0;
  std::string moneyIconName_;
  double spawnReadyTime_ = 0.0;

  engine::Subscription capacityLevel_;
  engine::Subscription speedLevel_;
  engine::Subscription capacityUpgraded_;
  engine::Subscription speedUpgraded_;
};

}  // namespace modules::conveyor
