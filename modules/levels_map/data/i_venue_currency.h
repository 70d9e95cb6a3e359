#pragma once

#include "engine/objects/tracked.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::levels_map::data {

// Who knows the money of the current venue (the levels map). Registered in the locator
// under this interface; stations that label prices ask it and fall back on their own
// configured currency while nobody answers.
class IVenueCurrency {
 public:
  virtual ~IVenueCurrency() = default;
  // False (and `definition` untouched) when there is no current venue.
  virtual bool TryGetCurrentLootableDefinition(
      engine::Handle<looting::LootableDefinition>& definition) const = 0;
};

}  // namespace modules::levels_map::data
