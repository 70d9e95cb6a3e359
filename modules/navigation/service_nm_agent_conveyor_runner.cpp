/*
 * Drives the walkways from one place: it takes the registered NMAgentConveyor set in late update
 * and ticks each member. It attaches itself to its container on creation and detaches on
 * destruction.
 */
#include "modules/navigation/service_nm_agent_conveyor_runner.h"

#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "modules/navigation/nm_agent_conveyor.h"

namespace modules::navigation {

core::dependency_management::SingleContainer<ServiceNMAgentConveyorRunner>&
ServiceNMAgentConveyorRunner::Container() {
  return core::dependency_management::KelLocator::Single<ServiceNMAgentConveyorRunner>();
}

void ServiceNMAgentConveyorRunner::OnCreate() {
  Container().Attach(engine::Handle<ServiceNMAgentConveyorRunner>(this));
}

void ServiceNMAgentConveyorRunner::OnDestroy() {
  Container().Detach(engine::Handle<ServiceNMAgentConveyorRunner>(this));
}

void ServiceNMAgentConveyorRunner::OnLateUpdate() {
  // A copy: a walkway could be disabled by what its push sets off.
  const std::vector<engine::Handle<NMAgentConveyor>> walkways = NMAgentConveyor::Set().List();
  for (const auto& h : walkways) {
    // The copied handles keep no walkway alive, so each is tested for being gone or disabled just
    // before its turn.
    if (NMAgentConveyor* walkway = h.Get(); walkway != nullptr && walkway->IsActiveAndEnabled()) {
      walkway->Tick();
    }
  }
}

}  // namespace modules::navigation
