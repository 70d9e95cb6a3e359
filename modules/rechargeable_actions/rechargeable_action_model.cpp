/*
 * Follows the configured action to its node and hands out that node's level, or null when either
 * link is empty.
 */
#include "modules/rechargeable_actions/rechargeable_action_model.h"

namespace modules::rechargeable_actions {

core::mvvm::ObservableData<int>* RechargeableActionModel::NodeLevel() const {
  RechargeableActionDefinition* definition = _definition.Get();
  progression::ProgressionNode* node = definition != nullptr ? definition->Node() : nullptr;
  return node != nullptr ? &node->Level() : nullptr;
}

}  // namespace modules::rechargeable_actions
