/*
 * Holds one item by handle and moves it along an arc onto the cell with a tween that Push starts
 * and StopFlight ends. Enabling and disabling enter and leave the merger's cells. Pop hands the
 * item out and reports the cell free, while destruction removes what is still held.
 */
#include "modules/stacking/merger_cell.h"

#include <utility>

#include "core/ez_tween/ez.h"
#include "core/utils/helper.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking {

bool MergerCell::Push(ModelStackable& stackable) {
  if (!IsFree()) return false;
  content_ = engine::Handle<ModelStackable>(&stackable);
  // An earlier item may have been destroyed while held, which makes the cell free although its
  // tween queue is still here.
  StopFlight();
  const engine::Handle<MergerCell> self(this);
  const engine::Handle<ModelStackable> item = content_;
  const engine::Vec3 start = stackable.Tf().Position();
  ez_ = core::ez_tween::EZ::Spawn();
  ez_->Tween(kFlightSeconds, [self, item, start](const core::ez_tween::EZData& data) {
    MergerCell* cell = self.Get();
    ModelStackable* flying = item.Get();
    // A flight whose item has left the cell no longer moves it.
    if (cell == nullptr || flying == nullptr || cell->content_ != item) return;
    flying->Tf().SetPosition(
        core::utils::Helper::LerpParabolic(start, cell->Tf().Position(), data.Linear, 1.0f));
  });
  return true;
}

ModelStackable* MergerCell::Pop() {
  StopFlight();
  // Emptied before the merger is told, so IsFree is already true inside CellFreed.
  ModelStackable* item = std::exchange(content_, {}).Get();
  if (item != nullptr) {
    if (ModelStackableMerger* merger = Merger()) merger->CellFreed();
  }
  return item;
}

void MergerCell::StopFlight() {
  if (ez_) ez_->Clear();
  ez_.reset();
}

void MergerCell::OnEnable() {
  if (ModelStackableMerger* merger = Merger()) merger->Join(*this);
}

void MergerCell::OnDisable() {
  if (ModelStackableMerger* merger = Merger()) merger->Leave(*this);
}

void MergerCell::OnDestroy() {
  StopFlight();
  if (ModelStackable* item = std::exchange(content_, {}).Get()) item->Remove();
}

}  // namespace modules::stacking
