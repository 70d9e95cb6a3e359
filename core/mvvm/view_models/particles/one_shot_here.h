#pragma once

#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace engine {
class Transform;
}

namespace core::mvvm::view_models::particles {

// Plays a pooled one-shot of `fx` at the world position and rotation of `at`, with its
// world scale. An unset or destroyed template plays nothing.
void PlayOneShotHere(const engine::Transform& at, const engine::Handle<engine::Template>& fx);

}  // namespace core::mvvm::view_models::particles
