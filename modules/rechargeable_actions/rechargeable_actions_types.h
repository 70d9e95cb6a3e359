#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::rechargeable_actions {

// Content types of the rechargeable actions module.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::rechargeable_actions
