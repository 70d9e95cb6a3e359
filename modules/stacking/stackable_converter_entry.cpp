/*
 * Gates and performs one conversion's withdrawal from an input pile: CanHandOut builds on
 * CanConvert, and Pop then takes the items and lets each shrink away by itself.
 */
#include "modules/stacking/stackable_converter_entry.h"

#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

bool StackableConverterEntry::CanConvert() const {
  const ModelStackableBatch* pile = batch.Get();
  return pile == nullptr || pile->Amount.Value() < requirement;
}

bool StackableConverterEntry::CanHandOut() const {
  const ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr || CanConvert()) return false;
  // Mirrors the refusal in the pile's own Pop; with a requirement of 0 nothing is taken, so items
  // in flight do not matter.
  return requirement <= 0 || !pile->denyConcurrentUse || pile->IsPushing() == 0;
}

int StackableConverterEntry::Pop(const engine::Vec3& posTo, bool vibrate) const {
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return 0;
  int taken = 0;
  while (taken < requirement) {
    ModelStackable* item = pile->Pop();
    if (item == nullptr) break;
    item->TweenRemove(posTo, vibrate);
    ++taken;
  }
  return taken;
}

}  // namespace modules::stacking
