#pragma once

#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {

// One line of a cost or a reward: a currency and an amount.
struct LootEntry {
  engine::Handle<LootableDefinition> type;
  int amount = 0;

  LootEntry() = default;
  LootEntry(engine::Handle<LootableDefinition> lootable, int count)
      : type(std::move(lootable)), amount(count) {}

  // The burst of coins of this entry from `from` to `to`; only a visual.
  void Animate(const engine::Transform& from, const engine::Transform& to) const;
};

}  // namespace modules::looting
