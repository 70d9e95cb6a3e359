#pragma once

namespace engine {

class TypeRegistry;

// Registers the canvas's pointer routing: the canvas renderer (a graphic's tint) and the
// event system.
void RegisterPointerTypes(TypeRegistry& registry);

}  // namespace engine
