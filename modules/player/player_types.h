#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::player {

// The character's component types and their configuration fields.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::player
