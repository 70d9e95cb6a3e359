/*
 * Areas list themselves in a shared set while enabled, so that the walk component can go through
 * them each frame and ask which one holds the character's body.
 */
#include "modules/player/look_override_area.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::player {

core::dependency_management::EntitySet<LookOverrideArea>& LookOverrideArea::Set() {
  return core::dependency_management::KelLocator::Set<LookOverrideArea>();
}

bool LookOverrideArea::Contains(const engine::Vec3& point) {
  const engine::BoxCollider* collider = Collider();
  // Without a collider the area holds no point.
  return collider != nullptr && collider->WorldBounds().Contains(point);
}

void LookOverrideArea::OnEnable() {
  Set().Add(engine::Handle<LookOverrideArea>(this));
}

void LookOverrideArea::OnDisable() {
  Set().Remove(engine::Handle<LookOverrideArea>(this));
}

}  // namespace modules::player
