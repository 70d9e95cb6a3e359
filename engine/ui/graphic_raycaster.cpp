/*
 * Collects the graphics of one canvas that lie under a screen point and keeps the per-world list
 * of enabled raycasters. OnEnable and OnDisable add to and remove from that list, which Live hands
 * out. Raycast filters the graphics below its object and appends the hits top first.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/live_list.h"
#include "engine/world/world.h"

namespace engine {

const std::vector<GraphicRaycaster*>& GraphicRaycaster::Live(World& world) {
  return LiveList<GraphicRaycaster>::Of(world);
}

void GraphicRaycaster::OnEnable() {
  LiveList<GraphicRaycaster>::Of(GetWorld()).push_back(this);
}

void GraphicRaycaster::OnDisable() {
  std::erase(LiveList<GraphicRaycaster>::Of(GetWorld()), this);
}

std::vector<Graphic*> GraphicRaycaster::Raycast(const Vec2& screenPoint) const {
  std::vector<Graphic*> hits;
  Raycast(screenPoint, hits);
  return hits;
}

void GraphicRaycaster::Raycast(const Vec2& screenPoint, std::vector<Graphic*>& hits) const {
  if (!IsActiveAndEnabled()) return;
  const Canvas* canvas = Owner().GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
  // Hits from other raycasters may already be in the list; only those from here on are reversed
  // below.
  const auto first = static_cast<std::ptrdiff_t>(hits.size());
  graphics_.clear();
  Owner().GetComponentsInChildren<Graphic>(graphics_, false);
  for (Graphic* g : graphics_) {
    if (!g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
    // The search also returns graphics of nested canvases, which belong to those canvases' own
    // raycasters.
    if (g->Owner().GetComponentInParent<Canvas>() != canvas) continue;
    const RectTransform* rect = g->Owner().GetComponent<RectTransform>();
    if (rect == nullptr || !rect->ScreenRect().Contains(screenPoint)) continue;
    // Left until last, as it climbs the parents for each graphic still in question.
    if (!CanvasGroup::EffectiveBlocksRaycasts(g->Owner())) continue;
    hits.push_back(g);
  }
  // Later in the hierarchy is drawn later, so on top.
  std::reverse(hits.begin() + first, hits.end());
}

}  // namespace engine
