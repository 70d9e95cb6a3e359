/*
 * Tests a node's current level against a range, reading both afresh on each call.
 */
#include "modules/progression/nodes/node_condition.h"

#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

bool NodeCondition::Ok() const {
  const ProgressionNode* target = node.Get();
  return target != nullptr && range.Contains(target->Level().Value());
}

}  // namespace modules::progression
