#pragma once

#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/async/task_fwd.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/stacking/merger_configuration.h"
#include "modules/stacking/stackables/stack_channel.h"

namespace modules::stacking {

class MergerCell;
class ModelStack;
class ModelStackable;

// A station of a few cells on which carried items are laid: two items of one kind
// combine into one of the next kind of the formulas, and the result lands on a free cell,
// where it may combine again. A stack at its interactor merges, drops or picks one item
// per signal. A result that finds no free cell waits at the merge point for the next
// cell that frees, or for the next stack that comes and can take it. An unbuilt merger
// (its node below level 1) ignores stacks; one without a node stands from the start.
class ModelStackableMerger : public progression::ProgressionBuilding {
 public:
  static constexpr float kMergeSeconds = 0.3f;

  // Configuration.
  engine::Handle<MergerConfiguration> configuration;
  float pickDistance = 1.0f;  // on the ground plane, between a cell and the stack
  float timeout = 2.0f;       // real seconds the merger ignores stacks after a drop or pick
  engine::Handle<engine::GameObject> mergePoint;  // this object when unset

  StackChannel ChannelStack;
  // Emitted when a merge result appears.
  core::mvvm::ObservableCommand<> MergeFx;

  // The enabled mergers (the bot finds stations through them).
  static core::dependency_management::EntitySet<ModelStackableMerger>& Set();

  // The enabled cells, in the order they joined.
  const std::vector<engine::Handle<MergerCell>>& Cells() const { return cells_; }
  // Results that found no free cell, oldest first.
  const std::vector<engine::Handle<ModelStackable>>& Waiting() const { return waiting_; }
  // Results still in their wait before they appear.
  int PendingResults() const { return pending_; }
  // The real time before which stacks are ignored.
  double CooldownTime() const { return cooldownTime_; }
  const std::vector<MergeFormula>& Formulas() const;

  void OnStack(ModelStack* const& stack);
  bool TryMerge(ModelStack& stack);
  bool TryDrop(ModelStack& stack);
  bool TryPick(ModelStack& stack);
  // A waiting result joins the stack when the stack can take it.
  bool TryHandOver(ModelStack& stack);
  // After a short wait a result of `resultDefinition` appears at the merge point; it
  // combines at once with a cell's item of its own kind when a formula takes it.
  engine::Task<> SpawnMergeResult(engine::Handle<StackableDefinition> resultDefinition,
                                  bool vibrate);

  // Cells report here.
  void Join(MergerCell& cell);
  void Leave(MergerCell& cell);
  void CellFreed();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int BuildingLevel() const;
  engine::Transform& MergePointTf() const;
  double Now() const;
  MergerCell* FirstFree() const;
  MergerCell* FirstHolding(const StackableDefinition* definition) const;
  // Lays a result on the first free cell, or lets it wait.
  void Place(ModelStackable& item);
  // Waiting results take the free cells, oldest first.
  void SettleWaiting();

  std::vector<engine::Handle<MergerCell>> cells_;
  std::vector<engine::Handle<ModelStackable>> waiting_;
  double cooldownTime_ = 0.0;
  int pending_ = 0;
};

}  // namespace modules::stacking
