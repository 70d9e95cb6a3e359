#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::looting {

// Registers the currencies, balances, money piles and looters for content.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::looting
