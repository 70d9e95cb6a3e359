/*
 * Describes the walker queue, the walkways, the actors they carry and the walkway runner to the
 * registry.
 */
#include "modules/navigation/navigation_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/navigation/conveyor_nm_agent_component.h"
#include "modules/navigation/nm_agent_conveyor.h"
#include "modules/navigation/service_nm_agent_conveyor_runner.h"
#include "modules/navigation/walker_queue.h"

namespace modules::navigation {

void RegisterTypes(engine::TypeRegistry& registry) {
  // step is a fraction of the spline: 0.1 puts the third walker at 0.2. A step of 0 passes and
  // puts everyone at the start.
  registry.Component<WalkerQueue>("WalkerQueue")
      .Field("step", &WalkerQueue::step, engine::checks::NotNegative<float>());
  registry.Component<NMAgentConveyor>("NMAgentConveyor")
      .Field("direction", &NMAgentConveyor::direction);
  registry.Component<ConveyorNMAgentComponent>("ConveyorNMAgentComponent");
  registry.Component<ServiceNMAgentConveyorRunner>("ServiceNMAgentConveyorRunner");
}

}  // namespace modules::navigation
