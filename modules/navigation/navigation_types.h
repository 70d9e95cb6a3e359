/*
 * Declares the call that adds the navigation components to the registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::navigation {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::navigation
