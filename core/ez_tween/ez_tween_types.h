#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::ez_tween {

// Registers the tween components, the tween bindings and the animation curve records that
// content may name.
void RegisterEzTweenTypes(engine::TypeRegistry& registry);

}  // namespace core::ez_tween
