#pragma once

#include "engine/ui/graphic_raycaster.h"

namespace core::utils {

// The raycaster that overlay canvases carry; it is the plain one under its own name.
class OverlayRaycaster final : public engine::GraphicRaycaster {};

}  // namespace core::utils
