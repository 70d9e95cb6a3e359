/*
 * Runs a merging station driven by stack signals. OnStack tries one action per signal in a fixed
 * order: merge with an item lying on a cell, drop onto a free cell, hand over a waiting result,
 * and last pick an item up. A merge starts the SpawnMergeResult task, which creates the result
 * after a wait and either chains into another merge or lays it down through Place. Results without
 * a cell queue in waiting_, which SettleWaiting works off when a cell joins or reports itself
 * free. The join order in cells_ decides which cell is used first.
 */
#include "modules/stacking/model_stackable_merger.h"

#include <algorithm>
#include <utility>

#include "core/dependency_management/kel_locator.h"
#include "core/utils/helper.h"
#include "engine/async/task.h"
#include "engine/world/world.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

namespace {

using Kinds = std::vector<engine::Handle<StackableDefinition>>;

// Keeps the vector a set: unset kinds and repeats are left out, so two formulas with the same
// source give one entry.
void AddKind(Kinds& kinds, const engine::Handle<StackableDefinition>& kind) {
  if (kind.Get() != nullptr && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
    kinds.push_back(kind);
  }
}

}  // namespace

const core::mvvm::PropertyTable& ModelStackableMerger::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("ChannelStack", &ModelStackableMerger::ChannelStack)
          .Add("MergeFx", &ModelStackableMerger::MergeFx);
  return table;
}

core::dependency_management::EntitySet<ModelStackableMerger>& ModelStackableMerger::Set() {
  return core::dependency_management::KelLocator::Set<ModelStackableMerger>();
}

void ModelStackableMerger::OnCreate() {
  ChannelStack.AddListener(this, &ModelStackableMerger::OnStack);
}

// The queue is moved out before the loop, so nothing that Remove sets off can change the list
// being walked.
void ModelStackableMerger::OnDestroy() {
  ChannelStack.RemoveListener(this, &ModelStackableMerger::OnStack);
  // Results nobody took go back to their pools.
  for (const engine::Handle<ModelStackable>& item : std::exchange(waiting_, {})) {
    if (ModelStackable* alive = item.Get()) alive->Remove();
  }
}

void ModelStackableMerger::OnEnable() {
  Set().Add(engine::Handle<ModelStackableMerger>(this));
}

void ModelStackableMerger::OnDisable() {
  Set().Remove(engine::Handle<ModelStackableMerger>(this));
}

const std::vector<MergeFormula>& ModelStackableMerger::Formulas() const {
  static const std::vector<MergeFormula> none;
  const MergerConfiguration* config = configuration.Get();
  return config != nullptr ? config->formulas : none;
}

// Without a node the level counts as 1, which passes OnStack's check against levels of 0 and
// below.
int ModelStackableMerger::BuildingLevel() const {
  const core::mvvm::ReadOnlyObservable<int>* level = NodeLevel();
  return level != nullptr ? level->Value() : 1;
}

engine::Transform& ModelStackableMerger::MergePointTf() const {
  if (engine::GameObject* point = mergePoint.Get()) return point->Tf();
  return Tf();
}

double ModelStackableMerger::Now() const {
  return GetWorld().Time().realtimeSinceStartup;
}

// A cell that joins twice is listed once. It may be free, so waiting results get their chance at
// it here.
void ModelStackableMerger::Join(MergerCell& cell) {
  const engine::Handle<MergerCell> handle(&cell);
  if (std::find(cells_.begin(), cells_.end(), handle) == cells_.end()) cells_.push_back(handle);
  SettleWaiting();
}

void ModelStackableMerger::Leave(MergerCell& cell) {
  std::erase(cells_, engine::Handle<MergerCell>(&cell));
}

void ModelStackableMerger::CellFreed() {
  SettleWaiting();
}

MergerCell* ModelStackableMerger::FirstFree() const {
  for (const engine::Handle<MergerCell>& handle : cells_) {
    if (MergerCell* cell = handle.Get(); cell != nullptr && cell->IsFree()) return cell;
  }
  return nullptr;
}

MergerCell* ModelStackableMerger::FirstHolding(const StackableDefinition* definition) const {
  if (definition == nullptr) return nullptr;
  for (const engine::Handle<MergerCell>& handle : cells_) {
    MergerCell* cell = handle.Get();
    const ModelStackable* item = cell != nullptr ? cell->Content() : nullptr;
    if (item != nullptr && item->Definition().Get() == definition) return cell;
  }
  return nullptr;
}

void ModelStackableMerger::Place(ModelStackable& item) {
  if (MergerCell* cell = FirstFree()) {
    cell->Push(item);
    return;
  }
  waiting_.push_back(engine::Handle<ModelStackable>(&item));
}

// Dead handles go first, which is why the front item can be dereferenced below without a check.
// The loop relies on Push occupying the cell: with three results waiting and two free cells, the
// two oldest are laid down and the third stays.
void ModelStackableMerger::SettleWaiting() {
  std::erase_if(waiting_, [](const engine::Handle<ModelStackable>& item) { return !item.Alive(); });
  while (!waiting_.empty()) {
    MergerCell* cell = FirstFree();
    if (cell == nullptr) return;
    ModelStackable* item = waiting_.front().Get();
    waiting_.erase(waiting_.begin());
    cell->Push(*item);
  }
}

// The first success ends the signal. Merging comes before dropping, so an item with a partner on a
// cell is combined rather than laid beside it. Picking comes last, so a stack takes a lying item
// only when it could give nothing and no waiting result suited it.
void ModelStackableMerger::OnStack(ModelStack* const& stack) {
  if (stack == nullptr || BuildingLevel() <= 0) return;
  // With the default timeout of 2, a drop at 10.0 blocks signals until 12.0; one at exactly 12.0
  // passes.
  if (Now() < cooldownTime_) return;
  if (TryMerge(*stack) || TryDrop(*stack) || TryHandOver(*stack)) return;
  TryPick(*stack);
}

// Asks the stack only for kinds that are a formula's source and already lie on a cell, so an
// extracted item has a partner. Unlike the other three actions a merge sets no cooldown, and the
// next signal may merge again.
bool ModelStackableMerger::TryMerge(ModelStack& stack) {
  Kinds mergeable;
  for (const MergeFormula& formula : Formulas()) {
    if (FirstHolding(formula.source.Get()) != nullptr) AddKind(mergeable, formula.source);
  }
  if (mergeable.empty()) return false;
  ModelStackable* given = nullptr;
  if (!stack.TryExtractAny(mergeable, given)) return false;
  const StackableDefinition* kind = given->Definition().Get();
  // The pointers below are used unchecked because `mergeable` was not empty: that takes a
  // configuration with a formula for this kind and a cell holding it.
  MergerCell* partner = FirstHolding(kind);
  ModelStackable* lying = partner->Pop();
  const engine::Vec3 into = MergePointTf().Position();
  lying->TweenRemove(into, stack.vibrate);
  given->TweenRemove(into, false);
  const MergeFormula* formula = configuration.Get()->FormulaFor(kind);
  StartTask(SpawnMergeResult(formula->result, stack.vibrate));
  return true;
}

// The free cell is found before anything is extracted, because an item taken off the stack needs
// somewhere to go. A kind that is no formula's source is not accepted.
bool ModelStackableMerger::TryDrop(ModelStack& stack) {
  MergerCell* cell = FirstFree();
  if (cell == nullptr) return false;
  Kinds droppable;
  for (const MergeFormula& formula : Formulas()) AddKind(droppable, formula.source);
  ModelStackable* given = nullptr;
  if (droppable.empty() || !stack.TryExtractAny(droppable, given)) return false;
  cell->Push(*given);
  cooldownTime_ = Now() + static_cast<double>(timeout);
  return true;
}

// Dead handles are erased first since the predicate dereferences the rest. The search starts at
// the oldest result but passes over those the stack cannot accept, so a younger one may leave
// first.
bool ModelStackableMerger::TryHandOver(ModelStack& stack) {
  std::erase_if(waiting_, [](const engine::Handle<ModelStackable>& item) { return !item.Alive(); });
  const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                               [&stack](const engine::Handle<ModelStackable>& item) {
                                 return stack.CanAccept(item->Definition().Get());
                               });
  if (it == waiting_.end()) return false;
  ModelStackable* item = it->Get();
  waiting_.erase(it);
  stack.Append(*item);
  cooldownTime_ = Now() + static_cast<double>(timeout);
  return true;
}

// Takes the first suitable cell in join order, not the nearest one within reach.
bool ModelStackableMerger::TryPick(ModelStack& stack) {
  const engine::Vec3 at = stack.Tf().Position();
  for (const engine::Handle<MergerCell>& handle : cells_) {
    MergerCell* cell = handle.Get();
    const ModelStackable* item = cell != nullptr ? cell->Content() : nullptr;
    if (item == nullptr) continue;
    if (!core::utils::Helper::WithinRadius(cell->Tf().Position(), at, pickDistance)) continue;
    if (!stack.CanAccept(item->Definition().Get())) continue;
    stack.Append(*cell->Pop());
    cooldownTime_ = Now() + static_cast<double>(timeout);
    return true;
  }
  return false;
}

// Example with formulas A to B and B to C and a B already lying: two A give a B after 0.3 s, both
// B vanish, and C appears 0.3 s later. pending_ counts such a chain as one result throughout.
engine::Task<> ModelStackableMerger::SpawnMergeResult(
    engine::Handle<StackableDefinition> resultDefinition, bool vibrate) {
  ++pending_;
  engine::Handle<StackableDefinition> kind = std::move(resultDefinition);
  while (kind.Alive()) {
    co_await engine::WaitSeconds(kMergeSeconds);
    StackableDefinition* definition = kind.Get();
    // The definition may have gone during the wait. Exits here are breaks, not co_returns, so that
    // the decrement after the loop is still reached.
    if (definition == nullptr) break;
    MergeFx.Emit();
    ModelStackable* item = definition->Spawn(GetWorld());
    if (item == nullptr) break;
    item->Init(MergePointTf());
    const MergerConfiguration* config = configuration.Get();
    const MergeFormula* next = config != nullptr ? config->FormulaFor(definition) : nullptr;
    MergerCell* partner = next != nullptr ? FirstHolding(definition) : nullptr;
    if (partner == nullptr) {
      Place(*item);
      break;
    }
    // A chain: the new item combines with the cell's, and the next result follows.
    ModelStackable* lying = partner->Pop();
    const engine::Vec3 into = MergePointTf().Position();
    lying->TweenRemove(into, vibrate);
    item->TweenRemove(into, false);
    // The handle is copied out now, so `next` is not needed across the coming wait, during which
    // the configuration may go away.
    kind = next->result;
  }
  --pending_;
}

}  // namespace modules::stacking
