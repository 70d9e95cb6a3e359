#pragma once

#include "modules/levels_map/data/passive_income_data.h"

namespace modules::prestige {

// What the prestige window shows after a raise: the levels before and after, and the
// income tiers they give.
struct PrestigeWindowData {
  int PreviousPrestigeLevel = 0;
  int CurrentPrestigeLevel = 0;
  levels_map::data::PassiveIncomeData PreviousIncomeData;
  levels_map::data::PassiveIncomeData CurrentIncomeData;

  bool operator==(const PrestigeWindowData&) const = default;
};

}  // namespace modules::prestige
