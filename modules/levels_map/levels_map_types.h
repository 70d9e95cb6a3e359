#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::levels_map {

// Registers the venue data, the levels map, its interface and the plain level list.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::levels_map
