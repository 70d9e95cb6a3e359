#pragma once

#include "core/dependency_management/entity_set.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/s_worker_abstract.h"

namespace modules::stacking {

class IWorkerTarget;

// Stands at a target that wants what the worker carries while its give area empties the
// stack; with nowhere to deliver, waits out the worker's patience and then heads for the
// recycle point.
class SWorkerDeliver : public SWorkerAbstract {
 public:
  engine::Handle<IWorkerTarget> Current;
  double LastAction = 0.0;  // game time of the last frame with a target

  static core::dependency_management::EntitySet<IWorkerTarget>& Set();

  engine::Vec3 GetTarget() override;

 private:
  bool StillWanted(const IWorkerTarget& target);
  engine::Handle<IWorkerTarget> RandomWanted();
};

}  // namespace modules::stacking
