/*
 * Reports what the screen canvases show and which of their parts are cut off or drawn as plain
 * squares. Of collects each canvas's draws, tests them against the safe area and the icon names,
 * and stops after the first canvas that shades the screen. Summary puts the three lists into one
 * line of text.
 */
#include "render/interface_check.h"

#include "engine/ui/canvas.h"
#include "render/canvas_collector.h"
#include "render/icon_set.h"
#include "render/ui_draw.h"

namespace render {

namespace {

// Screen pixels a part may reach past the edge through rounding alone.
constexpr float kEdgeSlack = 0.5f;

// With an area from 0 to 100, a part ending at 100.4 is inside and one ending at 100.6 is not.
bool Inside(const engine::Rect& r, const engine::PixelRect& area) {
  return r.x >= area.x - kEdgeSlack && r.y >= area.y - kEdgeSlack &&
         r.x + r.width <= area.x + area.width + kEdgeSlack &&
         r.y + r.height <= area.y + area.height + kEdgeSlack;
}

// An image over the whole safe area, opaque enough that what lies beneath is not read.
bool Shades(const UiDraw& draw, const engine::PixelRect& area) {
  constexpr float kShadingAlpha = 0.5f;
  const engine::Rect& r = draw.rect;
  return draw.kind == UiDraw::Kind::kImage && draw.color.a >= kShadingAlpha &&
         r.x <= area.x + kEdgeSlack && r.y <= area.y + kEdgeSlack &&
         r.x + r.width >= area.x + area.width - kEdgeSlack &&
         r.y + r.height >= area.y + area.height - kEdgeSlack;
}

std::string List(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

InterfaceCheck InterfaceCheck::Of(const engine::World& world) {
  InterfaceCheck check;
  const CanvasCollector collector;
  const std::vector<const engine::Canvas*> canvases = collector.RootCanvases(world);
  const engine::PixelRect& safe = world.GetScreen().SafeArea();
  std::vector<UiDraw> draws;
  // Walks the collected canvases from last to first, which gives the top-first order of the
  // result; world-space canvases are left out.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if ((*canvas)->GetRenderMode() == engine::RenderMode::kWorldSpace) continue;
    draws.clear();
    collector.CollectCanvas(**canvas, nullptr, draws);
    // A canvas that draws nothing is not listed as shown.
    if (draws.empty()) continue;
    check.shown.push_back((*canvas)->Owner().Name());
    bool shaded = false;
    for (const UiDraw& draw : draws) {
      if (draw.rect.width <= 0.0f || draw.rect.height <= 0.0f) continue;
      // Only what the clip leaves visible is measured, so a long list reaching past the screen is
      // not cut off if its clip lies inside the safe area. A part with no visible area is not
      // counted.
      const engine::Rect seen = draw.clip ? Intersect(draw.rect, *draw.clip) : draw.rect;
      if (seen.width > 0.0f && seen.height > 0.0f && !Inside(seen, safe)) {
        check.cutOff.push_back(draw.objectName);
      }
      if (draw.kind == UiDraw::Kind::kImage && draw.sprite.empty() &&
          !IconSet::NamesAPicture(draw.objectName)) {
        check.plainSquares.push_back(draw.objectName);
      }
      shaded = shaded || Shades(draw, safe);
    }
    // The break waits until the whole canvas is read, so parts on the same canvas as the shade are
    // still reported.
    if (shaded) break;
  }
  return check;
}

std::string InterfaceCheck::Summary() const {
  if (shown.empty()) return "no interface drawn";
  return "shown, top first: " + List(shown) + "; cut off: " + List(cutOff) +
         "; plain squares: " + List(plainSquares);
}

}  // namespace render
