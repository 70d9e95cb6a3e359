#pragma once

namespace engine {
class TypeRegistry;
}

namespace bistro::app {

// Every type content may name: the engine's, the framework's and the game's.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace bistro::app
