#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::joystick {

// The joystick's component types and their configuration fields.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::joystick
