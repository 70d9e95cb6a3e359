/*
 * Compares the position of each watched stack with the box on every update and acts only when a
 * stack crosses its edge. The hidden_ list remembers which stacks this area hid, so it shows again
 * only those.
 */
#include "modules/stacking/area_hide_stack.h"

#include <algorithm>
#include <utility>

#include "engine/physics/box_collider.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::stacking {

core::dependency_management::EntitySet<ModelStack>& AreaHideStack::Set() {
  return ModelStack::Set();
}

bool AreaHideStack::IsHidden(const engine::Handle<ModelStack>& stack) const {
  return std::find(hidden_.begin(), hidden_.end(), stack) != hidden_.end();
}

void AreaHideStack::OnUpdate() {
  const engine::BoxCollider* box = ResolveComponent<engine::BoxCollider>(false);
  if (box == nullptr) return;
  const engine::Bounds bounds = box->WorldBounds();
  for (const engine::Handle<ModelStack> handle : Set()) {
    ModelStack* stack = handle.Get();
    if (stack == nullptr) continue;
    // Only the stack's own position counts, not the size of what it carries.
    const bool inside = bounds.Contains(stack->Tf().Position());
    if (inside && !IsHidden(handle)) {
      hidden_.push_back(handle);
      stack->SetHidden(true);
    } else if (!inside && IsHidden(handle)) {
      std::erase(hidden_, handle);
      stack->SetHidden(false);
    }
  }
}

void AreaHideStack::OnDisable() {
  // No update will release the stacks once the area is disabled, so they are shown here. The list
  // is emptied first, so the loop runs on its own copy.
  for (const engine::Handle<ModelStack>& handle : std::exchange(hidden_, {})) {
    if (ModelStack* stack = handle.Get()) stack->SetHidden(false);
  }
}

}  // namespace modules::stacking
