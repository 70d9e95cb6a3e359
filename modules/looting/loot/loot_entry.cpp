/*
 * Passes an entry's coin burst to its currency; without a currency nothing flies.
 */
#include "modules/looting/loot/loot_entry.h"

namespace modules::looting {

void LootEntry::Animate(const engine::Transform& from, const engine::Transform& to) const {
  if (LootableDefinition* lootable = type.Get()) lootable->Animate(amount, from, to);
}

}  // namespace modules::looting
