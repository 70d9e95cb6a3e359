/*
 * Picks a money amount from a table by level index.
 */
#include "modules/rechargeable_actions/loot_reward.h"

#include <algorithm>

namespace modules::rechargeable_actions {

int LootReward::GetReward(int level) const {
  // Must come first: without entries last would be -1, an upper bound below the lower one, which
  // std::clamp forbids.
  if (_rewards.empty()) return 0;
  const int last = static_cast<int>(_rewards.size()) - 1;
  return _rewards[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace modules::rechargeable_actions
