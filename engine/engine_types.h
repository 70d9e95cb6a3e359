#pragma once

namespace engine {

class TypeRegistry;

// Registers every component of the engine that content may place, with its enumerations
// and records: the canvas and its elements, animators, particle systems, audio sources,
// colliders, rigid bodies and splines. Call it once per registry.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
