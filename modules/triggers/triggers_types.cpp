/*
 * Makes the module's enum and components known to the engine's type registry under fixed names.
 */
#include "modules/triggers/triggers_types.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/triggers/bind_toggle_on_hitbox.h"
#include "modules/triggers/toggle_area.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_invoker.h"
#include "modules/triggers/trigger_state.h"

namespace modules::triggers {

void RegisterTypes(engine::TypeRegistry& registry) {
  // The enumerators are listed by hand, so one added to TriggerState needs its own Value here.
  registry.Enum<TriggerState>("TriggerState")
      .Value("Enter", TriggerState::Enter)
      .Value("Stay", TriggerState::Stay)
      .Value("Exit", TriggerState::Exit);
  // The base named is ABinding, not the ABindingCommand template from which the class directly
  // derives.
  registry.Component<TriggerArea>("TriggerArea").Base<core::mvvm::ABinding>();
  registry.Component<TriggerInvoker>("TriggerInvoker");
  registry.Component<ToggleArea>("ToggleArea").Field("propertyName", &ToggleArea::propertyName);
  registry.Component<BindToggleOnHitbox>("BindToggleOnHitbox");
}

}  // namespace modules::triggers
