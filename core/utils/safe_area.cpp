/*
 * Converts the screen's safe area from pixels to fractions of the screen, once at creation, and
 * narrows the element's anchors to it.
 */
#include "core/utils/safe_area.h"

#include <glm/common.hpp>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace core::utils {

void SafeArea::OnCreate() {
  engine::RectTransform* rect = Owner().GetComponent<engine::RectTransform>();
  if (rect == nullptr) {
    engine::Log::Warning("SafeArea needs a RectTransform on its object", Owner().Path());
    return;
  }
  const engine::Screen& screen = GetWorld().GetScreen();
  // Both sizes are divisors below, so a screen without an area leaves the anchors untouched.
  if (screen.Width() <= 0 || screen.Height() <= 0) return;
  const engine::PixelRect& safe = screen.SafeArea();
  const engine::Vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  // On a screen 2000 high, a safe area starting at 100 and 1800 high gives 0.05 here and 0.95 for
  // the maximum.
  const engine::Vec2 safeMin = engine::Vec2(safe.x, safe.y) / size;
  const engine::Vec2 safeMax = engine::Vec2(safe.x + safe.width, safe.y + safe.height) / size;
  rect->SetAnchorMin(glm::max(rect->AnchorMin(), safeMin));
  rect->SetAnchorMax(glm::min(rect->AnchorMax(), safeMax));
}

}  // namespace core::utils
