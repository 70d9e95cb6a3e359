#pragma once

#include "engine/objects/tracked.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::levels_map::data {

// One tier of what a venue earns while the player is elsewhere: money per second of the
// device clock, up to `capacity`, collectable from `minGet` on.
struct PassiveIncomeData {
  engine::Handle<looting::LootableDefinition> currencyDefinition;
  float incomePerSecond = 0.0f;
  int capacity = 0;
  int minGet = 0;

  bool operator==(const PassiveIncomeData&) const = default;
};

}  // namespace modules::levels_map::data
