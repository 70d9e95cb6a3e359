#include "modules/triggers/toggle_area.h"

#include "engine/math/bounds.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "modules/triggers/bind_toggle_on_hitbox.h"

namespace modules::triggers {

core::dependency_management::EntitySet<BindToggleOnHitbox>& ToggleArea::Togglables() {
  return BindToggleOnHitbox::Set();
}

void ToggleArea::OnCreate() {
  Owner().SetLayer(engine::kIgnoreRaycastLayer);
}

template <class F>
void ToggleArea::ForEachTogglable(F&& visit) {
  // Newest first, as the registry walks; a listener that flips a flag may enable or
  // disable actors, so the walk runs over a copy and skips those that left.
  snapshot_.assign(Togglables().List().begin(), Togglables().List().end());
  for (auto it = snapshot_.rbegin(); it != snapshot_.rend(); ++it) {
    if (BindToggleOnHitbox* togglable = it->Get(); togglable && Togglables().Contains(*it)) {
      visit(*togglable);
    }
  }
  snapshot_.clear();
}

void ToggleArea::OnUpdate() {
  engine::BoxCollider* hitbox = Hitbox();
  if (hitbox == nullptr) return;
  const engine::Bounds box = hitbox->WorldBounds();
  ForEachTogglable([&](BindToggleOnHitbox& togglable) {
    togglable.Tick(box.Contains(togglable.Tf().Position()), propertyName);
  });
}

void ToggleArea::OnDisable() {
  ForEachTogglable([&](BindToggleOnHitbox& togglable) { togglable.Tick(false, propertyName); });
}

}  // namespace modules::triggers
