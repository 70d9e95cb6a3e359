#pragma once

namespace engine {

class TypeRegistry;

// Cameras.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
