#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::triggers {

// Trigger areas, their invoker, toggle areas and the actors they flag.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::triggers
