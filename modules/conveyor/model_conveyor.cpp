/*
 * Runs several belts as one building: raw items leave one input pile, become products, ride a belt
 * and land in that belt's result pile. Each frame the labels are checked, then the products under
 * way move and are worked on, and last at most one new product starts. entries_ holds what is on
 * the belts, while states_ runs parallel to branches by index and keeps the label and template
 * copy of each. OnCreate must come before the first update, because ApplySpeed fills in the path
 * lengths and speeds that moving and spawning read.
 */
#include "modules/conveyor/model_conveyor.h"

#include <fmt/format.h>

#include <utility>

#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/conveyor/stackable_upgrader.h"
#include "modules/levels_map/data/i_venue_currency.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::conveyor {

using levels_map::data::IVenueCurrency;

const core::mvvm::PropertyTable& ModelConveyor::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("IsWorking", &ModelConveyor::IsWorking)
          .Add("EntryFinished", &ModelConveyor::EntryFinished)
          .Add("ConveyorUpgradeFeedback", &ModelConveyor::ConveyorUpgradeFeedback)
          .AddGetter<ModelConveyor, core::mvvm::ObservableCommand<>>(
              "ConveyorUpgraded", [](ModelConveyor& vm) { return vm.ConveyorUpgraded(); });
  return table;
}

void ModelConveyor::OnCreate() {
  states_.resize(branches.size());
  // Without a node there is no level to observe, so the table's value is applied once here
  // instead; the same goes for the speed below.
  if (core::mvvm::ReadOnlyObservable<int>* level = capacity.NodeLevel()) {
    capacityLevel_ = level->Subscribe([this](const int&) { ApplyCapacity(); });
  } else {
    ApplyCapacity();
  }
  if (core::mvvm::ReadOnlyObservable<int>* level = speed.NodeLevel()) {
    speedLevel_ = level->Subscribe([this](const int&) { ApplySpeed(); });
  } else {
    ApplySpeed();
  }
  if (core::mvvm::ObservableCommand<>* upgraded = capacity.NodeUpgraded()) {
    capacityUpgraded_ = upgraded->Subscribe([this] { ConveyorUpgradeFeedback.Emit(); });
  }
  // One node driving both tables gives one feedback per upgrade.
  core::mvvm::ObservableCommand<>* speedUpgraded = speed.NodeUpgraded();
  if (speedUpgraded != nullptr && speedUpgraded != capacity.NodeUpgraded()) {
    speedUpgraded_ = speedUpgraded->Subscribe([this] { ConveyorUpgradeFeedback.Emit(); });
  }
}

void ModelConveyor::OnStart() {
  engine::Handle<looting::LootableDefinition> money = currency;
  if (const IVenueCurrency* venue =
          core::dependency_management::KelLocator::Resolve<IVenueCurrency>(true).Get()) {
    // The configured currency is only the starting value, which the venue may replace.
    venue->TryGetCurrentLootableDefinition(money);
  }
  const looting::LootableDefinition* definition = money.Get();
  moneyIconName_ = definition != nullptr ? definition->TMProIcon() : std::string();
  // The icon is part of every label but not of the stage comparison in RefreshLabels, so a new
  // icon needs the labels marked stale by hand.
  for (BranchState& state : states_) state.labelValid = false;
}

void ModelConveyor::OnDestroy() {
  capacityLevel_.Reset();
  speedLevel_.Reset();
  capacityUpgraded_.Reset();
  speedUpgraded_.Reset();
  // Products still on a belt go back to their pool rather than linger in it, taken.
  for (const ConveyorEntry& entry : std::exchange(entries_, {})) {
    if (ModelStackableUpgradeable* product = entry.Stackable.Get()) product->Remove();
  }
  states_.clear();
}

// A conveyor without a node counts as not built, just like one whose node is at level 0.
bool ModelConveyor::IsBuilt() const {
  const progression::ProgressionNode* building = node.Get();
  return building != nullptr && building->Level().Value() > 0;
}

// Grows states_ when branches have been added since OnCreate. Growing moves the elements, so a
// returned reference holds only until the next growth. The index must already be valid: callers
// loop over branches, take a remainder or check the range first.
ModelConveyor::BranchState& ModelConveyor::State(int branch) {
  if (states_.size() < branches.size()) states_.resize(branches.size());
  return states_[static_cast<std::size_t>(branch)];
}

void ModelConveyor::ApplyCapacity() {
  const int amount = capacity.Level();
  if (stacking::ModelStackableBatch* input = src.Get()) input->Capacity.SetValue(amount);
  for (ConveyorBranch& branch : branches) {
    if (stacking::ModelStackableBatch* result = branch.resultBatch.Get()) {
      result->Capacity.SetValue(amount);
    }
  }
}

// Turns a speed in length units into progress per second, where 1 is the whole belt. At 2 units
// per second a belt of length 8 gets 0.25, so an unslowed product crosses it in 4 seconds. The
// length is measured only here, so a path changed later keeps its old speed until this runs again.
void ModelConveyor::ApplySpeed() {
  const float unitsPerSecond = speed.Level();
  for (ConveyorBranch& branch : branches) {
    const engine::SplineContainer* belt = branch.path.Get();
    branch.PathLength = belt != nullptr ? belt->Length() : 0.0f;
    // A belt without length carries nothing (and is never given a product).
    branch.ConveyorSpeed = branch.PathLength > 0.0f ? unitsPerSecond / branch.PathLength : 0.0f;
  }
}

void ModelConveyor::OnUpdate() {
  RefreshLabels();
  if (!IsBuilt()) return;
  // Products move before a new one starts, so one landing this frame is in the result pile before
  // SpawnNext asks for free slots, and a new one stays at the belt's start until the next frame.
  MoveEntries(GetWorld().Time().deltaTime);
  SpawnNext();
  IsWorking.SetValue(!entries_.empty());
}

// Stages come out in the order of the branch's upgraders, which lets RefreshLabels compare two
// lists element by element.
void ModelConveyor::BuiltStages(const ConveyorBranch& branch,
                                std::vector<StackableUpgradeType>& out) const {
  out.clear();
  for (const engine::Handle<StackableUpgrader>& handle : branch.upgraders) {
    const StackableUpgrader* upgrader = handle.Get();
    if (upgrader != nullptr && upgrader->IsBuilt()) out.push_back(upgrader->upgradeType);
  }
}

// With stages Bake1 and Bake3 built and prices of 5 and 10, the text is "15", a space and the icon
// name. An index out of range gives an empty text, and a branch without a prototype shows "0".
std::string ModelConveyor::BuildProductCost(int branch) {
  if (branch < 0 || branch >= static_cast<int>(branches.size())) return std::string();
  std::vector<StackableUpgradeType> stages;
  BuiltStages(branches[static_cast<std::size_t>(branch)], stages);
  const ModelStackableUpgradeable* product = Prototype(branch);
  const std::string sum = product != nullptr ? product->CalculateSum(stages) : std::string("0");
  return sum + " " + moneyIconName_;
}

void ModelConveyor::RefreshLabels() {
  for (int i = 0; i < static_cast<int>(branches.size()); ++i) {
    ConveyorBranch& branch = branches[static_cast<std::size_t>(i)];
    engine::TextLabel* label = branch.costLabel.Get();
    if (label == nullptr) continue;
    // The text is only rebuilt when the set of built stages changes.
    BuiltStages(branch, stages_);
    BranchState& state = State(i);
    if (state.labelValid && state.labelled == stages_) continue;
    // BuildProductCost gathers the stages in a vector of its own, so stages_ still holds the
    // compared list when it is copied below.
    label->SetText(BuildProductCost(i));
    state.labelled = stages_;
    state.labelValid = true;
  }
}

// The index advances only past entries that stay. Erasing shifts the next entry into the same
// place and keeps the oldest first.
void ModelConveyor::MoveEntries(float deltaTime) {
  for (std::size_t i = 0; i < entries_.size();) {
    ConveyorEntry& entry = entries_[i];
    ModelStackableUpgradeable* product = entry.Stackable.Get();
    if (product == nullptr || entry.Branch < 0 ||
        entry.Branch >= static_cast<int>(branches.size())) {
      // Destroyed behind the belt's back: nothing is left to carry.
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ConveyorBranch& branch = branches[static_cast<std::size_t>(entry.Branch)];
    // Reset each frame, so a slowdown lasts only while an upgrader sets it again. If several do so
    // in one frame, the last in the list wins.
    product->SpeedMultiplier = 1.0f;
    for (const engine::Handle<StackableUpgrader>& handle : branch.upgraders) {
      if (StackableUpgrader* upgrader = handle.Get()) upgrader->Tick(*product);
    }
    // The upgraders have run on the position from the last frame, and their factor applies to this
    // step: 0.1 s at speed 0.25 and factor 0.5 adds 0.0125.
    entry.Progress += deltaTime * branch.ConveyorSpeed * product->SpeedMultiplier;
    if (const engine::SplineContainer* belt = branch.path.Get()) {
      product->Tf().SetPosition(belt->EvaluatePosition(entry.Progress));
    }
    if (entry.Progress <= 1.0f) {
      ++i;
      continue;
    }
    // The entry goes first, so listeners of EntryFinished no longer find it in Entries. The
    // reference to it is dead from here on, but product and branch do not point into entries_ and
    // stay usable.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    Finish(*product, branch);
    EntryFinished.Emit();
  }
}

// Forward has to run before Push, so that the product enters the pile with its final price.
void ModelConveyor::Finish(ModelStackableUpgradeable& product, ConveyorBranch& branch) {
  // Every built upgrader's stage is complete when the product leaves the belt.
  for (const engine::Handle<StackableUpgrader>& handle : branch.upgraders) {
    if (StackableUpgrader* upgrader = handle.Get()) upgrader->Forward(product);
  }
  if (stacking::ModelStackableBatch* result = branch.resultBatch.Get()) {
    result->Push(product, false);
    return;
  }
  // The pile is gone (its scene is going): the product has nowhere to land.
  product.Remove();
}

void ModelConveyor::SpawnNext() {
  const int count = static_cast<int>(branches.size());
  if (count == 0) return;
  const double now = GetWorld().Time().time;
  // Only a started product sets the cooldown. After a refusal the next branch is tried on the next
  // frame.
  if (now < spawnReadyTime_) return;
  // The step comes before the checks, so a blocked branch loses its turn instead of holding up the
  // others. With three branches the order is 1, 2, 0, 1.
  branchStepper_ = (branchStepper_ + 1) % count;
  const int index = branchStepper_;
  ConveyorBranch& branch = branches[static_cast<std::size_t>(index)];
  if (!branch.IsUnlocked() || State(index).faulty) return;
  const stacking::ModelStackableBatch* result = branch.resultBatch.Get();
  if (result == nullptr || result->FreeSlots() <= 0) return;
  const engine::SplineContainer* belt = branch.path.Get();
  if (belt == nullptr || branch.PathLength <= 0.0f) return;
  stacking::ModelStackableBatch* input = src.Get();
  if (input == nullptr) return;
  // Everything that can refuse the branch beforehand is checked above, so no raw item is taken in
  // vain.
  stacking::ModelStackable* raw = input->Pop();
  if (raw == nullptr) return;

  // The raw item is kept until the product exists, because it must be returned if none can be
  // made.
  ModelStackableUpgradeable* product = MakeProduct(index);
  if (product == nullptr) {
    // Nothing to turn it into: the raw item goes back where it came from.
    input->Push(*raw, false);
    // Closes the branch until OnDestroy drops its state; otherwise every turn would take an item,
    // fail and return it again.
    State(index).faulty = true;
    return;
  }
  raw->Remove();
  // A product may come from a pool with the stages of its last use still filled.
  product->Clear();
  product->SpeedMultiplier = 1.0f;
  product->Tf().SetPosition(belt->EvaluatePosition(0.0f));
  entries_.push_back(
      ConveyorEntry{0.0f, engine::Handle<ModelStackableUpgradeable>(product), index});
  // Counted from now, not from the previous ready time, so a long wait is not made up by a burst:
  // a start at 10.0 with a cooldown of 2 allows the next at 12.0.
  spawnReadyTime_ = now + static_cast<double>(spawnCooldown);
}

// The result pile's definition decides what the branch makes. An item of the wrong type is removed
// again, so a null result leaves nothing behind for the caller to tidy up.
ModelStackableUpgradeable* ModelConveyor::MakeProduct(int branch) {
  const ConveyorBranch& config = branches[static_cast<std::size_t>(branch)];
  const stacking::ModelStackableBatch* result = config.resultBatch.Get();
  stacking::StackableDefinition* definition =
      result != nullptr ? result->definition.Get() : nullptr;
  if (definition == nullptr) {
    engine::Log::Error(
        fmt::format("ModelConveyor {}: branch {} has no product to make", Owner().Path(), branch));
    return nullptr;
  }
  stacking::ModelStackable* item = definition->Spawn(GetWorld());
  if (item == nullptr) return nullptr;
  auto* product = dynamic_cast<ModelStackableUpgradeable*>(item);
  if (product == nullptr) {
    engine::Log::Error(fmt::format(
        "ModelConveyor {}: the product '{}' of branch {} is no ModelStackableUpgradeable",
        Owner().Path(), definition->Name(), branch));
    item->Remove();
  }
  return product;
}

// The copy is rebuilt only when the result pile's template differs from the one it was built from.
// The state owns it, so the returned pointer lasts until the template changes or the states are
// cleared.
const ModelStackableUpgradeable* ModelConveyor::Prototype(int branch) {
  const ConveyorBranch& config = branches[static_cast<std::size_t>(branch)];
  const stacking::ModelStackableBatch* result = config.resultBatch.Get();
  const stacking::StackableDefinition* definition =
      result != nullptr ? result->definition.Get() : nullptr;
  const engine::Handle<engine::Template> prefab =
      definition != nullptr ? definition->prefab : engine::Handle<engine::Template>();
  BranchState& state = State(branch);
  if (!(state.prototypeOf == prefab)) {
    state.prototypeOf = prefab;
    // Built, never placed: its configuration is read, none of its lifecycle runs.
    state.prototype = prefab ? prefab->Build(GetWorld()) : nullptr;
  }
  return state.prototype != nullptr ? state.prototype->GetComponent<ModelStackableUpgradeable>()
                                    : nullptr;
}

}  // namespace modules::conveyor
