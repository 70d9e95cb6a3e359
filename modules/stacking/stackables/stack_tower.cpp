/*
 * Measures a carried tower and places its items from bottom to top, each easing toward its own
 * slot, with dead items adding no height.
 */
#include "modules/stacking/stackables/stack_tower.h"

#include <algorithm>
#include <cmath>

namespace modules::stacking::tower {

float Height(const Items& items) {
  float height = 0.0f;
  for (const engine::Handle<ModelStackable>& item : items) {
    if (const ModelStackable* alive = item.Get()) height += alive->height;
  }
  return height;
}

engine::Vec3 Top(const engine::Transform& base, const Items& items, float itemHeight) {
  return base.Position() + base.Up() * (itemHeight + Height(items));
}

void LayOut(const engine::Transform& base, const Items& items, std::span<engine::Vec3> slots,
            float deltaTime, float lerpForce) {
  const engine::Vec3 p = base.Position();
  const engine::Vec3 u = base.Up();
  const engine::Quat r = base.Rotation();
  float e = 0.0f;
  for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i) {
    ModelStackable* item = items[i].Get();
    if (item == nullptr) continue;
    const float next = e + item->height;
    // The follow factor falls with the square root of the height of the item's top: with deltaTime
    // 0.02 and lerpForce 10, a top at 1 gives 0.2 and a top at 4 gives 0.1. A top at zero takes 1
    // and so avoids a division by zero.
    const float k =
        next > 0.0f ? std::clamp(deltaTime * lerpForce / std::sqrt(next), 0.0f, 1.0f) : 1.0f;
    slots[i] = engine::Lerp(slots[i], p + u * e, k);
    item->Tf().SetPosition(slots[i]);
    item->Tf().SetRotation(r);
    e = next;
  }
}

}  // namespace modules::stacking::tower
