/*
 * Ties a worker's state machine, navigation agent and child stack together. Init places the worker
 * and starts the state machine; from then on each update gives TargetWalker a way to ask the
 * current state for its target. The speed level sets the agent's speed, and destruction empties
 * the stack item by item.
 */
#include "modules/stacking/model_stack_worker.h"

#include <algorithm>
#include <memory>

#include "engine/navigation/nav_agent.h"
#include "modules/navigation/target_walker.h"
#include "modules/stacking/s_worker_abstract.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking {

// The header only forward-declares SWorkerAbstract, on which Fsm is built, so construction and
// destruction are compiled here, where its header is included.
ModelStackWorker::ModelStackWorker() = default;
ModelStackWorker::~ModelStackWorker() = default;

const core::mvvm::PropertyTable& ModelStackWorker::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Speed", &ModelStackWorker::Speed)
          .AddGetter<ModelStackWorker, core::mvvm::ObservableData<bool>>(
              "IsHolding", [](ModelStackWorker& vm) { return vm.IsHolding(); })
          .AddGetter<ModelStackWorker, core::mvvm::ReadOnlyObservable<int>>(
              "SpeedLevel", [](ModelStackWorker& vm) { return vm.SpeedLevel(); });
  return table;
}

ModelStack* ModelStackWorker::Stack() {
  return ResolveChild<ModelStack>();
}

engine::NavAgent* ModelStackWorker::Agent() {
  return ResolveComponent<engine::NavAgent>(false);
}

core::mvvm::ObservableData<bool>* ModelStackWorker::IsHolding() {
  ModelStack* stack = Stack();
  return stack != nullptr ? &stack->IsHolding : nullptr;
}

bool ModelStackWorker::Carries(const StackableDefinition* kind) {
  const ModelStack* stack = Stack();
  if (stack == nullptr || kind == nullptr) return false;
  // Kinds are compared by address, and a handle whose item is gone does not count.
  return std::any_of(stack->Stack().begin(), stack->Stack().end(), [kind](const auto& item) {
    const ModelStackable* alive = item.Get();
    return alive != nullptr && alive->Definition().Get() == kind;
  });
}

void ModelStackWorker::OnCreate() {
  if (core::mvvm::ReadOnlyObservable<int>* level = SpeedLevel()) {
    speedLevel_ = level->Subscribe([this](const int&) { ApplySpeed(); });
  } else {
    ApplySpeed();
  }
}

void ModelStackWorker::OnDestroy() {
  speedLevel_.Reset();
  // Whatever it still carries goes back to its pools rather than float where it was.
  if (ModelStack* stack = Stack()) {
    while (ModelStackable* item = stack->Peek()) {
      // The filter is a one-element view of the peeked item's own definition. It selects by kind,
      // so the item that comes out need not be the one peeked at; the loop only needs the stack to
      // shrink.
      ModelStackable* taken = stack->ExtractAny(ModelStack::Variants(&item->Definition(), 1));
      // Without this exit a refused extraction would leave the same item on the stack and the loop
      // could run for ever.
      if (taken == nullptr) break;
      taken->Remove();
    }
  }
}

void ModelStackWorker::ApplySpeed() {
  // Without rows the agent keeps the speed its content gives it.
  if (channelSpeed.levels.empty()) return;
  if (engine::NavAgent* agent = Agent()) agent->speed = channelSpeed.Level();
}

void ModelStackWorker::Init(const engine::Transform& spawnPoint,
                            const engine::Handle<engine::GameObject>& chill,
                            const engine::Handle<engine::GameObject>& recycle) {
  Tf().SetPosition(spawnPoint.Position());
  if (engine::NavAgent* agent = Agent()) agent->Warp(spawnPoint.Position());
  Tf().SetRotation(spawnPoint.Rotation());
  ChillPoint = chill;
  RecyclePoint = recycle;
  // Reset before the state machine starts, so that it cannot undo what the first step may put
  // there.
  if (ModelStack* stack = Stack()) stack->Allowed.Reset();
  // Comes last, because the first step may read the position and the points set above.
  Fsm.InitWith<SWorkerStep>(*this);
}

void ModelStackWorker::OnUpdate() {
  // Before Init there is no state to ask for a target, so the worker is not moved.
  if (!Fsm.Initialized()) return;
  const auto target = [this] { return Fsm.State().GetTarget(); };
  navigation::TargetWalker::Step(Agent(), Tf(), Speed, target);
}

}  // namespace modules::stacking
