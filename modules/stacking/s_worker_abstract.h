#pragma once

#include "core/state_machine/a_state.h"
#include "engine/math/vec.h"

namespace modules::stacking {

class ModelStackWorker;

// Base of the worker's states. GetTarget runs the state's frame and names the point to
// walk to; the base stands still.
class SWorkerAbstract : public core::state_machine::AState<ModelStackWorker, SWorkerAbstract> {
 public:
  virtual engine::Vec3 GetTarget();
};

// Decides between collecting and delivering by what the worker carries.
class SWorkerStep : public SWorkerAbstract {
 public:
  void Enter() override;
};

}  // namespace modules::stacking
