/*
 * Compares the invoker's position with the areas around it and turns changes against _pendingBoxes
 * into Enter, Stay and Exit. OnUpdate runs TestAreas for areas still registered, then ResolveStale
 * for those that left the registry while the invoker stood in them. _pendingBoxes is changed
 * before an Enter or Exit goes out, so a handler that calls IsInside sees the new state.
 */
#include "modules/triggers/trigger_invoker.h"

#include <algorithm>
#include <functional>

#include "engine/math/bounds.h"
#include "engine/physics/box_collider.h"
#include "engine/world/world.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_area_grid.h"

namespace modules::triggers {

core::dependency_management::EntitySet<TriggerArea>& TriggerInvoker::Hitboxes() {
  return TriggerArea::Set();
}

bool TriggerInvoker::IsInside(const TriggerArea& area) const {
  return std::any_of(_pendingBoxes.begin(), _pendingBoxes.end(),
                     [&area](const engine::Handle<TriggerArea>& a) { return a.Get() == &area; });
}

void TriggerInvoker::OnUpdate() {
  const engine::Vec3 position = Tf().Position();
  TestAreas(position);
  // A stale exit ends the update early and leaves LastPos alone, so the next complete update
  // covers both steps: x going 1, 2, 3 with a stale exit at 2 gives a DeltaPos of 2.
  if (ResolveStale()) return;
  DeltaPos = position - LastPos;
  LastPos = position;
}

void TriggerInvoker::TestAreas(const engine::Vec3& position) {
  // The areas around the position, and those it stands in (to exit them), in the
  // registry's own order, newest first; an area that leaves meanwhile is skipped, one that
  // joins waits for the next frame.
  const auto& registry = Hitboxes().List();
  candidates_.clear();
  for (int i : TriggerAreaGrid::Of(GetWorld()).Near(position, GetWorld().Time().frameCount)) {
    candidates_.push_back(i);
  }
  // One large step can carry the invoker out of an area's cells; Near would then omit that area
  // and its Exit would be missed.
  for (const engine::Handle<TriggerArea>& pending : _pendingBoxes) {
    const auto it = std::find(registry.begin(), registry.end(), pending);
    if (it != registry.end()) candidates_.push_back(static_cast<int>(it - registry.begin()));
  }
  // Sorting also brings together an area found both ways, as unique needs: 4, 1 and a pending 4
  // become 4, 4, 1 and then 4, 1.
  std::sort(candidates_.begin(), candidates_.end(), std::greater<>());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  // Handles are copied before the first Emit, since the indices stop matching once a handler
  // changes the registry.
  for (int i : candidates_) snapshot_.push_back(registry[static_cast<std::size_t>(i)]);
  const engine::Handle<TriggerInvoker> self(this);
  for (auto it = snapshot_.begin(); it != snapshot_.end() && self.Alive(); ++it) {
    TriggerArea* area = it->Get();
    if (area == nullptr || !Hitboxes().Contains(*it)) continue;
    engine::BoxCollider* hitbox = area->Hitbox();
    // An area without a hitbox counts as left, so a pending one gets its Exit.
    const bool inside = hitbox != nullptr && hitbox->WorldBounds().Contains(position);
    if (inside) {
      if (Pending(*it)) {
        area->Emit(*this, TriggerState::Stay);
      } else {
        _pendingBoxes.push_back(*it);
        area->Emit(*this, TriggerState::Enter);
      }
    } else if (Pending(*it)) {
      RemovePending(*it);
      area->Emit(*this, TriggerState::Exit);
    }
  }
  snapshot_.clear();
}

bool TriggerInvoker::ResolveStale() {
  // A destroyed area has nothing left to emit on: it is dropped without a word.
  std::erase_if(_pendingBoxes, [](const engine::Handle<TriggerArea>& a) { return !a.Alive(); });
  // Stops after one Exit, because the removal and the handler can both change the vector being
  // walked; two stale areas take two updates.
  for (const engine::Handle<TriggerArea>& pending : _pendingBoxes) {
    if (Hitboxes().Contains(pending)) continue;
    // Copied, since RemovePending erases the very element that `pending` refers to.
    const engine::Handle<TriggerArea> stale = pending;
    RemovePending(stale);
    stale->Emit(*this, TriggerState::Exit);
    return true;
  }
  return false;
}

bool TriggerInvoker::Pending(const engine::Handle<TriggerArea>& area) const {
  return std::find(_pendingBoxes.begin(), _pendingBoxes.end(), area) != _pendingBoxes.end();
}

void TriggerInvoker::RemovePending(const engine::Handle<TriggerArea>& area) {
  std::erase(_pendingBoxes, area);
}

}  // namespace modules::triggers
