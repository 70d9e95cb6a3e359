/*
 * Converts between world points, screen pixels and canvas positions for placing interface
 * elements.
 */
#include "modules/levels_map/ui/screen_point.h"

#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "modules/camera/camera_projection.h"

namespace modules::levels_map::ui {

namespace {

float CanvasScale(const engine::RectTransform& rect) {
  const engine::Canvas* canvas = rect.Owner().GetComponentInParent<engine::Canvas>();
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  // A scale of zero or below becomes 1, so the division in PlaceAtScreenPoint stays valid.
  return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

engine::Vec2 ScreenPointOf(const engine::Camera& camera, const engine::Vec3& world) {
  const engine::Vec3 screen = camera::WorldToScreenPoint(camera, world);
  return {screen.x, screen.y};
}

void PlaceAtScreenPoint(engine::RectTransform& rect, const engine::Vec2& screen) {
  // At scale 2, screen point (200, 100) becomes canvas position (100, 50).
  rect.SetCanvasPosition(screen / CanvasScale(rect));
}

engine::Vec2 ScreenPointOf(const engine::RectTransform& rect) {
  const engine::Rect r = rect.ScreenRect();
  // Min (100, 50), size (200, 80) and pivot (0.5, 0.5) give (200, 90).
  return r.Min() + r.Size() * rect.Pivot();
}

}  // namespace modules::levels_map::ui
