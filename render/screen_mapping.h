#pragma once

#include "engine/math/vec.h"

namespace render {

// Turns window coordinates (origin at the top left, in window units, which differ from
// drawable pixels on high-density displays) into the engine's screen pixels (origin at
// the bottom left).
struct ScreenMapping {
  engine::Vec2 windowSize{1.0f};
  engine::Vec2 screenSize{1.0f};

  engine::Vec2 FromWindow(const engine::Vec2& window) const;
  // Touch positions arrive as fractions of the window, origin at the top left.
  engine::Vec2 FromNormalized(const engine::Vec2& fraction) const;
};

}  // namespace render
