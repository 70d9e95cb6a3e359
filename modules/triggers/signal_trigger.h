#pragma once

#include <utility>

#include "engine/objects/tracked.h"
#include "modules/triggers/trigger_state.h"

namespace modules::triggers {

class TriggerArea;
class TriggerInvoker;

// One emission of an area: which area, which actor, which step. A new one per emission;
// it holds handles, so a handler that keeps it never reaches a dead area or actor.
struct SignalTrigger {
  SignalTrigger(engine::Handle<TriggerArea> trigger, engine::Handle<TriggerInvoker> invoker,
                TriggerState state)
      : Trigger(std::move(trigger)), Invoker(std::move(invoker)), State(state) {}

  const engine::Handle<TriggerArea> Trigger;
  const engine::Handle<TriggerInvoker> Invoker;
  const TriggerState State;
};

}  // namespace modules::triggers
