/*
 * Answers readiness from card to group to list. Each any_of stops at the first match and gives
 * false for an empty vector.
 */
#include "modules/progression/data_progression_card.h"

#include <algorithm>

#include "modules/looting/loot/service_inventory.h"

namespace modules::progression {

bool DataProgressionCard::IsUnlocked() const {
  const ProgressionNode* target = node.Get();
  return target != nullptr && target->IsUnlocked();
}

bool DataProgressionCard::CanUpgradeNow() const {
  const ProgressionNode* target = node.Get();
  if (target == nullptr || !target->IsUnlocked()) return false;
  const NodeLevelInfo* step = target->NextUpgrade();
  // No next step means nothing is left to buy, and a step without a cost does not count as ready.
  if (step == nullptr || !step->cost) return false;
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // Asked live on each call; CardListReadiness keeps the answer between changes.
  return inventory != nullptr && inventory->CanPay(*step->cost);
}

bool DataProgressionCardGroup::IsUnlocked() const {
  return std::ranges::any_of(cards, &DataProgressionCard::IsUnlocked);
}

bool DataProgressionCardGroup::AnyReady() const {
  return std::ranges::any_of(cards, &DataProgressionCard::CanUpgradeNow);
}

bool DataProgressionCardList::AnyReady() const {
  return std::ranges::any_of(groups, &DataProgressionCardGroup::AnyReady);
}

}  // namespace modules::progression
