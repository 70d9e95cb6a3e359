/*
 * Supplies the current value of count quests straight from the inventory or a stack on each call;
 * a missing source reads as 0.
 */
#include "modules/quest_queue/quest_counts.h"

#include <span>

#include "modules/looting/loot/service_inventory.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::quest_queue {

int QuestLootAmount::Current() {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const looting::LootableDefinition* definition = type.Get();
  if (inventory == nullptr || definition == nullptr) return 0;
  return inventory->GetAmount(*definition);
}

int QuestStackCount::Current() {
  const stacking::ModelStack* model = stack.Get();
  if (model == nullptr) return 0;
  // The single definition is passed as a span of one over the member itself, without a copy.
  return model->CountAny(std::span(&definition, 1));
}

}  // namespace modules::quest_queue
