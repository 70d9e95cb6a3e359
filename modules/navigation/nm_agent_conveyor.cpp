/*
 * Carries agents along a walkway. The runner calls Tick once a frame for each enabled walkway
 * found in Set, and Tick moves the marked actors inside the collider's box through their
 * navigation agents.
 */
#include "modules/navigation/nm_agent_conveyor.h"

#include "core/dependency_management/kel_locator.h"
#include "engine/math/bounds.h"
#include "engine/physics/box_collider.h"
#include "engine/world/world.h"
#include "modules/navigation/conveyor_nm_agent_component.h"

namespace modules::navigation {

core::dependency_management::EntitySet<NMAgentConveyor>& NMAgentConveyor::Set() {
  return core::dependency_management::KelLocator::Set<NMAgentConveyor>();
}

engine::BoxCollider* NMAgentConveyor::Hitbox() {
  return ResolveComponent<engine::BoxCollider>(false);
}

void NMAgentConveyor::Tick() {
  const engine::BoxCollider* hitbox = Hitbox();
  if (hitbox == nullptr) return;
  const engine::Bounds box = hitbox->WorldBounds();
  // With direction (2, 0, 0) and a frame of 0.02 s the push is 0.04 units along x.
  const engine::Vec3 push = direction * GetWorld().Time().deltaTime;
  // Translating moves nobody in or out of the set, so its list can be walked directly.
  for (const auto& member : ConveyorNMAgentComponent::Set().List()) {
    ConveyorNMAgentComponent* carried = member.Get();
    // The test uses the actor's position, a single point, so an actor merely overlapping the edge
    // is not carried. Where walkways overlap, their pushes add up.
    if (carried != nullptr && box.Contains(carried->Position())) carried->Translate(push);
  }
}

void NMAgentConveyor::OnEnable() {
  Set().Add(engine::Handle<NMAgentConveyor>(this));
}
void NMAgentConveyor::OnDisable() {
  Set().Remove(engine::Handle<NMAgentConveyor>(this));
}

}  // namespace modules::navigation
