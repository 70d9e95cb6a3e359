/*
 * Supplies the defaults of the worker's states: standing still, and a deciding step that switches
 * state as soon as it is entered.
 */
#include "modules/stacking/s_worker_abstract.h"

#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/s_worker_collect.h"
#include "modules/stacking/s_worker_deliver.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::stacking {

engine::Vec3 SWorkerAbstract::GetTarget() {
  return Subject().Position();
}

void SWorkerStep::Enter() {
  const ModelStack* stack = Subject().Stack();
  // A worker without a stack or without load goes collecting; any weight at all means delivering.
  if (stack == nullptr || stack->TotalWeight() <= 0.0f) {
    ChangeState<SWorkerCollect>();
  } else {
    ChangeState<SWorkerDeliver>();
  }
}

}  // namespace modules::stacking
