#pragma once

#include <vector>

#include "core/dependency_management/entity_set.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/s_worker_abstract.h"

namespace modules::stacking {

class BatchWorkerSource;
class IWorkerTarget;

// Finds the fullest pile whose goods are wanted somewhere, locks it and stands at it
// while its take area fills the worker's stack; idles beside the chill point when there
// is none.
class SWorkerCollect : public SWorkerAbstract {
 public:
  // Where beside the chill point this worker idles.
  engine::Vec3 ChillOffset{0.0f};

  static core::dependency_management::EntitySet<BatchWorkerSource>& Sources();
  static core::dependency_management::EntitySet<IWorkerTarget>& Targets();

  BatchWorkerSource* Source() const { return current_.Get(); }
  // Releases the previous source and locks the new one for this state's worker.
  void SetSource(BatchWorkerSource* source);

  void Enter() override;
  void Exit() override;
  engine::Vec3 GetTarget() override;

  // The sources this worker could take from now, before scoring, into `found`.
  static void Candidates(ModelStackWorker& worker, std::vector<BatchWorkerSource*>& found);
  // The fullest of them, then the highest priority; then the nearest or a random one.
  static BatchWorkerSource* Choose(const ModelStackWorker& worker,
                                   const std::vector<BatchWorkerSource*>& candidates);

 private:
  bool Completed();
  void Find();

  engine::Handle<BatchWorkerSource> current_;
};

}  // namespace modules::stacking
