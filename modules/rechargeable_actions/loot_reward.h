#pragma once

#include <vector>

#include "engine/content/asset.h"

namespace modules::rechargeable_actions {

// A money amount per venue, by level index.
class LootReward : public engine::Asset {
 public:
  // Configuration.
  std::vector<int> _rewards;

  // The amount at `level`, clamped to the table; 0 for an empty table.
  int GetReward(int level) const;
};

}  // namespace modules::rechargeable_actions
