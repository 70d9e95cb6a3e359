#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace modules::stacking {

class ModelStackableBatch;
class ModelStackWorker;

// Marks the pile on its object as one that workers collect from. One worker at a time
// holds the lock, so two never take from the same pile at once.
class BatchWorkerSource : public core::mvvm::KelBehaviour {
 public:
  // Configuration: among equally full piles, the higher is chosen.
  float priority = 0.0f;

  // The enabled sources.
  static core::dependency_management::EntitySet<BatchWorkerSource>& Set();

  // The pile on this object.
  ModelStackableBatch* Batch();
  // Where a worker stands to take: the pile's pop point, else the pile itself.
  engine::Vec3 CollectPoint();

  // The worker holding the lock; a worker that has gone away holds nothing.
  ModelStackWorker* CurrentWorker() const { return currentWorker_.Get(); }
  bool Locked() const { return currentWorker_.Alive(); }
  void Lock(ModelStackWorker& subject);
  void Release() { currentWorker_.Reset(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<ModelStackWorker> currentWorker_;
};

}  // namespace modules::stacking
