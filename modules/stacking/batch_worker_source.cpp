/*
 * Offers a pile to workers: while enabled it is listed in the shared set, and it answers where to
 * stand and who holds the lock.
 */
#include "modules/stacking/batch_worker_source.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

core::dependency_management::EntitySet<BatchWorkerSource>& BatchWorkerSource::Set() {
  return core::dependency_management::KelLocator::Set<BatchWorkerSource>();
}

ModelStackableBatch* BatchWorkerSource::Batch() {
  return ResolveComponent<ModelStackableBatch>(false);
}

engine::Vec3 BatchWorkerSource::CollectPoint() {
  ModelStackableBatch* pile = Batch();
  // Without a pile the source's own position serves, so callers always get a point.
  if (pile == nullptr) return Tf().Position();
  if (const engine::GameObject* point = pile->popPoint.Get()) return point->Tf().Position();
  return pile->Tf().Position();
}

// Replaces the current holder without asking, so a caller has to check Locked() first.
void BatchWorkerSource::Lock(ModelStackWorker& subject) {
  currentWorker_ = engine::Handle<ModelStackWorker>(&subject);
}

void BatchWorkerSource::OnEnable() {
  Set().Add(engine::Handle<BatchWorkerSource>(this));
}

void BatchWorkerSource::OnDisable() {
  Set().Remove(engine::Handle<BatchWorkerSource>(this));
}

}  // namespace modules::stacking
