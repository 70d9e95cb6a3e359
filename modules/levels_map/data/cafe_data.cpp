/*
 * Picks a venue's income tier from its prestige level and takes the venue's currency from that
 * tier.
 */
#include "modules/levels_map/data/cafe_data.h"

#include <algorithm>

namespace modules::levels_map::data {

int CafeData::PrestigeLevel() const {
  const progression::ProgressionNode* node = _prestigeNode.Get();
  return node != nullptr ? node->Level().Value() : 0;
}

looting::LootableDefinition* CafeData::GetCurrencyDefinition() const {
  return GetPassiveIncomeData().currencyDefinition.Get();
}

PassiveIncomeData CafeData::RowAt(int row) const {
  if (_passiveIncomeLevels.empty()) return {};
  const int last = static_cast<int>(_passiveIncomeLevels.size()) - 1;
  // With three rows, prestige 0 asks for row -1 and gets row 0, while prestige 5 asks for row 4
  // and gets row 2.
  return _passiveIncomeLevels[static_cast<std::size_t>(std::clamp(row, 0, last))];
}

}  // namespace modules::levels_map::data
