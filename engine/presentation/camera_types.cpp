/*
 * Hands the registry to the camera's own registration.
 */
#include "engine/presentation/camera_types.h"

#include "engine/presentation/camera.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
  Camera::RegisterType(registry);
}

}  // namespace engine
