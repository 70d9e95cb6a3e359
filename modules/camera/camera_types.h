#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::camera {

// The camera service, its states and zoom areas, focus bindings, billboards, canvas
// hook-up and the map pan.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::camera
