#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::boosters {

// Content types of the boosters module.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::boosters
