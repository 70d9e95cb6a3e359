#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::mvvm {

// Content checks of bindings: every binding's property is one its view model publishes,
// and every animator parameter a binding sets is one its Animator has.
void AddBindingChecks(engine::TypeRegistry& registry);

}  // namespace core::mvvm
