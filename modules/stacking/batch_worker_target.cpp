/*
 * Answers a worker's questions from the pile on the same object, looked up again on each call.
 * Without a pile it reports itself full, with no free slots and nothing required.
 */
#include "modules/stacking/batch_worker_target.h"

#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

ModelStackableBatch* BatchWorkerTarget::Batch() const {
  return Owner().GetComponent<ModelStackableBatch>();
}

engine::Vec3 BatchWorkerTarget::UnstackPoint() const {
  const ModelStackableBatch* pile = Batch();
  if (pile == nullptr) return Tf().Position();
  if (const engine::GameObject* point = pile->pushPoint.Get()) return point->Tf().Position();
  return pile->Tf().Position();
}

// Null means either that there is no pile or that the pile has no definition set.
const StackableDefinition* BatchWorkerTarget::RequiredStackable() const {
  const ModelStackableBatch* pile = Batch();
  return pile != nullptr ? pile->definition.Get() : nullptr;
}

// A target without its pile takes nothing.
bool BatchWorkerTarget::IsFull() const {
  const ModelStackableBatch* pile = Batch();
  return pile == nullptr || pile->IsFull.Value();
}

int BatchWorkerTarget::FreeSlots() const {
  const ModelStackableBatch* pile = Batch();
  return pile != nullptr ? pile->FreeSlots() : 0;
}

void BatchWorkerTarget::OnEnable() {
  // The set holds targets by their interface, so the handle is made from the IWorkerTarget base;
  // removal uses the same cast to name the same entry.
  Set().Add(engine::Handle<IWorkerTarget>(static_cast<IWorkerTarget*>(this)));
}

void BatchWorkerTarget::OnDisable() {
  Set().Remove(engine::Handle<IWorkerTarget>(static_cast<IWorkerTarget*>(this)));
}

}  // namespace modules::stacking
