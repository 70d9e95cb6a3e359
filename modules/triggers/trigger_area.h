#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_binding.h"
#include "engine/physics/box_collider.h"
#include "modules/triggers/signal_trigger.h"
#include "modules/triggers/trigger_state.h"

namespace modules::triggers {

class TriggerInvoker;

// A floor area that invokers test themselves against. It emits Enter, Stay and Exit on the
// command named by `property` on its parent view model; it never listens to it.
class TriggerArea : public core::mvvm::ABindingCommand<SignalTrigger> {
 public:
  // The enabled areas, the ones invokers test.
  static core::dependency_management::EntitySet<TriggerArea>& Set();

  // The collider on this object or below it; only its world box is used.
  engine::BoxCollider* Hitbox() { return ResolveChild<engine::BoxCollider>(); }

  void Emit(TriggerInvoker& invoker, TriggerState state);

 protected:
  // An emitter only: it does not subscribe to its own command.
  void OnCreate() override {}
  void OnDestroy() override {}
  void OnEnable() override;
  void OnDisable() override;
  // Areas stay out of tap ray casts.
  void OnStart() override;
};

}  // namespace modules::triggers
