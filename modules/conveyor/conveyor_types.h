#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::conveyor {

// The conveyor, its belts and upgraders, the products they bake and the belt scroller.
// The progression, looting and stacking types are registered before these.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::conveyor
