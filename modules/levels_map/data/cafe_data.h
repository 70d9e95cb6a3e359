#pragma once

#include <string>
#include <vector>

#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/levels_map/data/passive_income_data.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map::data {

// One venue of the chain: its title and icon, the player level it asks for, the level
// index that loads it, its prestige node and its passive-income tiers by prestige.
class CafeData : public core::utils::ScriptableObjectWithGuid {
 public:
  // Configuration.
  std::string _name;
  engine::Sprite _icon;
  int _requiredLevel = 0;
  int _levelIndex = 0;
  engine::Handle<progression::ProgressionNode> _prestigeNode;
  std::vector<PassiveIncomeData> _passiveIncomeLevels;

  const std::string& Name() const { return _name; }
  const engine::Sprite& Icon() const { return _icon; }
  int RequiredLevel() const { return _requiredLevel; }
  int LevelIndex() const { return _levelIndex; }
  progression::ProgressionNode* PrestigeNode() const { return _prestigeNode.Get(); }
  // The prestige node's level, 0 without a node.
  int PrestigeLevel() const;

  // The tier of the current prestige level (row prestige - 1, clamped to the rows); a
  // default tier when there are no rows.
  PassiveIncomeData GetPassiveIncomeData() const { return RowAt(PrestigeLevel() - 1); }
  // The tier one prestige level below, clamped the same way.
  PassiveIncomeData GetPreviousPassiveIncomeData() const { return RowAt(PrestigeLevel() - 2); }
  // The money this venue pays in: the currency of its current tier.
  looting::LootableDefinition* GetCurrencyDefinition() const;

 private:
  PassiveIncomeData RowAt(int row) const;
};

}  // namespace modules::levels_map::data
