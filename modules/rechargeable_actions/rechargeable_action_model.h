#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/rechargeable_actions/rechargeable_action_definition.h"

namespace modules::rechargeable_actions {

// Names the action a button and its rewards belong to.
class RechargeableActionModel : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<RechargeableActionDefinition> _definition;

  RechargeableActionDefinition* Definition() const { return _definition.Get(); }
  // The level of the action's node; nullptr without one.
  core::mvvm::ObservableData<int>* NodeLevel() const;
};

}  // namespace modules::rechargeable_actions
