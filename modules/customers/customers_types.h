#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::customers {

// The customers' content types, the venue kinds' folders included.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::customers
