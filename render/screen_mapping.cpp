/*
 * Maps window and touch positions to screen pixels by way of fractions, flipping y: 0.25 down a
 * 400-pixel screen gives 300.
 */
#include "render/screen_mapping.h"

namespace render {

engine::Vec2 ScreenMapping::FromWindow(const engine::Vec2& window) const {
  const float w = windowSize.x > 0.0f ? windowSize.x : 1.0f;
  const float h = windowSize.y > 0.0f ? windowSize.y : 1.0f;
  return FromNormalized({window.x / w, window.y / h});
}

engine::Vec2 ScreenMapping::FromNormalized(const engine::Vec2& fraction) const {
  return {fraction.x * screenSize.x, (1.0f - fraction.y) * screenSize.y};
}

}  // namespace render
