/*
 * Decides whether quests are done by reading a live count from a model and comparing it with a
 * configured number. Each Done() first resolves its handle, then leaves the comparison to Holds.
 * Nothing is cached, so a result can turn back to false when the count changes.
 */
#include "modules/quest_queue/quest_comparisons.h"

#include <stdexcept>

#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::quest_queue {

namespace {

// Content cannot name another mode; only code that forces one gets here, and then the
// quest reports its fault on every check and never completes.
bool Holds(core::mvvm::ComparsionMode mode, int value, int number, const char* fault) {
  switch (mode) {
    case core::mvvm::ComparsionMode::Exact:
    case core::mvvm::ComparsionMode::Min:
    case core::mvvm::ComparsionMode::Max:
      return core::mvvm::Compare(mode, value, number);
  }
  throw std::logic_error(fault);
}

constexpr const char* kInconsistent = "Inconsistent state!";

}  // namespace

bool QuestLootableBatch::Done() {
  const looting::ModelLootableBatch* pile = batch.Get();
  // A missing pile answers before `invert` is applied, so an inverted quest does not complete just
  // because its pile is gone.
  if (pile == nullptr) return false;
  // `!= invert` flips the result only when `invert` is set: a comparison that holds gives true !=
  // true, so not done.
  return Holds(mode, pile->Count(), count, kInconsistent) != invert;
}

bool QuestMergerCondition::Done() {
  stacking::ModelStackableMerger* model = merger.Get();
  if (model == nullptr) return false;
  int holding = 0;
  for (const engine::Handle<stacking::MergerCell>& handle : model->Cells()) {
    const stacking::MergerCell* cell = handle.Get();
    // The IsFree() check has to come before Content() is dereferenced below.
    if (cell == nullptr || cell->IsFree()) continue;
    // Cells are counted, not items: of three cells, one free, one with the required definition and
    // one with another, `holding` is 1.
    if (cell->Content()->Definition() == requiredDefinition) ++holding;
  }
  return Holds(mode, holding, amount, "Invalid state");
}

bool QuestStackComparsion::Done() {
  const stacking::ModelStack* model = stack.Get();
  if (model == nullptr) return false;
  return Holds(mode, model->Count(), count, kInconsistent) != invert;
}

bool QuestStackableBatch::Done() {
  const stacking::ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return false;
  return Holds(mode, pile->Amount.Value(), count, kInconsistent) != invert;
}

}  // namespace modules::quest_queue
