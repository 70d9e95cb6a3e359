#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::prestige {

// Content types of the prestige module.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::prestige
