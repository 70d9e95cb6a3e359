#pragma once

namespace engine {
class TypeRegistry;
}

namespace core {

// Registers every component, asset and record type of the framework that content may name.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace core
