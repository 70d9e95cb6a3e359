#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules {

// Registers every component, asset and record type of the game's modules.
void RegisterModuleTypes(engine::TypeRegistry& registry);

}  // namespace modules
