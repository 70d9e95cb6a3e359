#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::rechargeable_actions {

// One action that can be used once and then recharges (the daily gift). Its node names it
// for storage; the observables are run state shared by everything that names the action.
class RechargeableActionDefinition : public core::utils::ScriptableObjectWithGuid {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> _node;

  progression::ProgressionNode* Node() const { return _node.Get(); }

  core::mvvm::ObservableData<bool> InCooldown{false};
  core::mvvm::ObservableData<float> RemainingTime{0.0f};
  core::mvvm::ObservableCommand<> Performed;
  // Payload: the seconds left.
  core::mvvm::ObservableCommand<float> CooldownTick;
  core::mvvm::ObservableCommand<> Recharged;
};

}  // namespace modules::rechargeable_actions
