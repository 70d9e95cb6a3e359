#pragma once

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"

namespace modules::navigation {

// Runs the scene's walkways after every frame's updates, in the order they registered,
// so that a walkway's push and the agents' own steering add up in the same frame.
class ServiceNMAgentConveyorRunner : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::SingleContainer<ServiceNMAgentConveyorRunner>& Container();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
};

}  // namespace modules::navigation
