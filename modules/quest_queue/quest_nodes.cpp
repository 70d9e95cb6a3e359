/*
 * Ties quests to a progression node's level, read anew on each check, and lets one quest raise
 * that level itself.
 */
#include "modules/quest_queue/quest_nodes.h"

#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::quest_queue {

namespace {

int LevelOf(const engine::Handle<progression::ProgressionNode>& node) {
  const progression::ProgressionNode* n = node.Get();
  // -1 lies below any real requirement, so a missing node does not pass for one at level 0.
  return n != nullptr ? n->Level().Value() : -1;
}

}  // namespace

bool QuestNodeLevel::Done() {
  return LevelOf(node) >= nodeLevelReq;
}

bool QuestNodeLevel::IsPreConditionSatisfied() {
  const progression::ProgressionNode* n = node.Get();
  if (n == nullptr) return true;
  const progression::NodeLevelInfo* next = n->NextUpgrade();
  // With no further upgrade, or one without a cost, there is nothing to earn first, so the
  // condition holds.
  if (next == nullptr || !next->cost.has_value()) return true;
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  return inventory != nullptr && inventory->CanPay(*next->cost);
}

int QuestNodeLevelCount::Current() {
  return LevelOf(node);
}

bool QuestNodeUpgrader::Done() {
  if (!upgraded_) {
    // Set before Upgrade() so that a check made from inside that call cannot grant a second step.
    // A missing node still counts as done.
    upgraded_ = true;
    if (progression::ProgressionNode* n = node.Get()) n->Upgrade(false);
  }
  return true;
}

}  // namespace modules::quest_queue
