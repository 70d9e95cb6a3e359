#include "modules/stacking/s_worker_deliver.h"

#include <vector>

#include "core/utils/helper.h"
#include "engine/world/world.h"
#include "modules/stacking/i_worker_target.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::stacking {

core::dependency_management::EntitySet<IWorkerTarget>& SWorkerDeliver::Set() {
  return IWorkerTarget::Set();
}

bool SWorkerDeliver::StillWanted(const IWorkerTarget& target) {
  return target.IsEnabled() && !target.IsFull() && Subject().Carries(target.RequiredStackable());
}

engine::Vec3 SWorkerDeliver::GetTarget() {
  ModelStackWorker& worker = Subject();
  const ModelStack* stack = worker.Stack();
  if (stack == nullptr || stack->TotalWeight() <= 0.0f) {
    ChangeState<SWorkerStep>();  // this state is gone from here on
    return worker.Position();
  }
  // A target that went away (a station rebuilt, the venue unloading) is let go untouched.
  if (const IWorkerTarget* target = Current.Get(); target == nullptr || !StillWanted(*target)) {
    Current.Reset();
  }
  if (!Current.Alive()) {
    std::vector<engine::Handle<IWorkerTarget>> wanting;
    for (const auto& handle : Set().List()) {
      if (const IWorkerTarget* target = handle.Get(); target != nullptr && StillWanted(*target)) {
        wanting.push_back(handle);
      }
    }
    Current = core::utils::Helper::GetRandomItem(wanting);
  }
  const double now = worker.GetWorld().Time().time;
  if (const IWorkerTarget* target = Current.Get()) {
    LastAction = now;
    return target->UnstackPoint();
  }
  if (now > LastAction + static_cast<double>(worker.patienceSeconds)) {
    if (const engine::GameObject* recycle = worker.RecyclePoint.Get()) {
      return recycle->Tf().Position();
    }
  }
  return worker.Position();
}

}  // namespace modules::stacking
