#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::passive_income {

// Content types of the passive income module.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::passive_income
