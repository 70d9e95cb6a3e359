#pragma once

#include "engine/presentation/renderer.h"

namespace engine {

// Draws the mesh of the mesh filter on the same object with its material slots.
class MeshRenderer final : public Renderer {};

}  // namespace engine
