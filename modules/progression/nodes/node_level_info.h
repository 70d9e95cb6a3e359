#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/objects/game_object.h"  // the loot headers need it complete
#include "modules/looting/loot/loot_account.h"
#include "modules/looting/loot/loot_entry.h"

namespace modules::progression {

// The cost of one upgrade step, and the labels that show it. An entry of amount 0 or less
// is free.
struct NodeLevelInfo {
  // Configuration; none at all is told apart from an empty list by the labels.
  std::optional<std::vector<looting::LootEntry>> cost;

  // Each priced entry as its money text and sprite tag, one a line; "FREE" when nothing is
  // priced; empty without a cost list.
  std::string BuildUpgradeLabel() const;
  // The same into `label`, which keeps its room: a pad relabelled after every purchase
  // takes nothing from the heap.
  void BuildUpgradeLabelInto(std::string& label) const;
  // As BuildUpgradeLabel, with what `account` still lacks of each entry; entries it
  // already covers are left out.
  std::string BuildEstimateLabel(looting::LootAccount& account) const;
  // What `account` holds of the cost's currencies over the cost's total, not clamped. A
  // step that costs nothing is complete: 1.
  float CalculateProgress(looting::LootAccount& account) const;
};

}  // namespace modules::progression
