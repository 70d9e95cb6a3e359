/*
 * Tests the visitor's position, a single point, against the collider's world bounds; without a
 * visitor or collider the quest is not done.
 */
#include "modules/quest_queue/quest_trigger_visit.h"

#include "engine/physics/box_collider.h"

namespace modules::quest_queue {

bool QuestTriggerVisit::Done() {
  const engine::GameObject* who = visitor.Get();
  const engine::BoxCollider* area = Owner().GetComponent<engine::BoxCollider>();
  if (who == nullptr || area == nullptr) return false;
  return area->WorldBounds().Contains(who->Tf().Position());
}

}  // namespace modules::quest_queue
