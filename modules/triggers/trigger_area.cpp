/*
 * Keeps an area in the shared registry exactly while it is enabled, and passes an invoker's state
 * on to the bound command. Invokers and the grid read the same registry through Set(), so joining
 * it is what makes an area testable.
 */
#include "modules/triggers/trigger_area.h"

#include "core/dependency_management/kel_locator.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::triggers {

core::dependency_management::EntitySet<TriggerArea>& TriggerArea::Set() {
  return core::dependency_management::KelLocator::Set<TriggerArea>();
}

void TriggerArea::Emit(TriggerInvoker& invoker, TriggerState state) {
  // With no command resolved, the state is dropped silently.
  if (auto* command = Command()) {
    command->Emit(SignalTrigger(engine::Handle<TriggerArea>(this),
                                engine::Handle<TriggerInvoker>(&invoker), state));
  }
}

void TriggerArea::OnEnable() {
  Set().Add(engine::Handle<TriggerArea>(this));
}

void TriggerArea::OnDisable() {
  Set().Remove(engine::Handle<TriggerArea>(this));
}

void TriggerArea::OnStart() {
  Owner().SetLayer(engine::kIgnoreRaycastLayer);
}

}  // namespace modules::triggers
