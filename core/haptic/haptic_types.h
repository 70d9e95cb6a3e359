#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::haptic {

// Registers the haptic service, the haptic and sound bindings and, unless something has
// registered it already, the audio source record they drive.
void RegisterHapticTypes(engine::TypeRegistry& registry);

}  // namespace core::haptic
