#include "modules/stacking/s_worker_deliver.h"

#include <algorithm>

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

// A uniform pick among the targets still wanting goods, counted first and then walked to,
// so that no list of them is built.
engine::Handle<IWorkerTarget> SWorkerDeliver::RandomWanted() {
  const auto wanted = [this](const engine::Handle<IWorkerTarget>& handle) {
    const IWorkerTarget* target = handle.Get();
    return target != nullptr && StillWanted(*target);
  };
  const auto& targets = Set().List();
  const auto count = static_cast<int>(std::count_if(targets.begin(), targets.end(), wanted));
  if (count <= 0) return {};
  int pick = core::utils::Helper::Rnd().Range(0, count);
  for (const auto& handle : targets) {
    if (wanted(handle) && pick-- == 0) return handle;
  }
  return {};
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
  if (!Current.Alive()) Current = RandomWanted();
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
