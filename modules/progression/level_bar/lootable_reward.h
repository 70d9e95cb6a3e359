#pragma once

#include <vector>

#include "modules/looting/loot/loot_entry.h"

namespace modules::progression::level_bar {

// What reaching one player level pays.
struct LootableReward {
  std::vector<looting::LootEntry> _entries;
};

}  // namespace modules::progression::level_bar
