/*
 * Keeps the set of actors that walkways may push, each listed only while it is enabled.
 * NMAgentConveyor::Tick goes through that set, tests Position against its box and calls Translate
 * on those inside.
 */
#include "modules/navigation/conveyor_nm_agent_component.h"

#include "core/dependency_management/kel_locator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/transform.h"

namespace modules::navigation {

core::dependency_management::EntitySet<ConveyorNMAgentComponent>& ConveyorNMAgentComponent::Set() {
  return core::dependency_management::KelLocator::Set<ConveyorNMAgentComponent>();
}

engine::NavAgent* ConveyorNMAgentComponent::Agent() {
  return ResolveComponent<engine::NavAgent>(false);
}

engine::Vec3 ConveyorNMAgentComponent::Position() const {
  return Tf().Position();
}

// Without an agent the push is dropped; the transform is not moved in its place.
void ConveyorNMAgentComponent::Translate(const engine::Vec3& direction) {
  if (engine::NavAgent* agent = Agent()) agent->Move(direction);
}

void ConveyorNMAgentComponent::OnEnable() {
  Set().Add(engine::Handle<ConveyorNMAgentComponent>(this));
}
void ConveyorNMAgentComponent::OnDisable() {
  Set().Remove(engine::Handle<ConveyorNMAgentComponent>(this));
}

}  // namespace modules::navigation
