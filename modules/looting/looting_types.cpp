/*
 * Tells the registry which looting types content may use: each chain names a type, then ties field
 * names to C++ member pointers, with a check from engine::checks where a value has limits. Nothing
 * is created here, only described. The strings are the names content goes by, so a C++ member can
 * be renamed freely while its string stays. Types with a C++ parent that matters to content name
 * it through Base before their own fields.
 */
#include "modules/looting/looting_types.h"
#include "engine/content/field_checks.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/bind_loot_spawner.h"
#include "modules/looting/component_loot_bubble.h"
#include "modules/looting/component_loot_inventory.h"
#include "modules/looting/loot/loot_entry.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/looter_component.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/model_balance_label.h"
#include "modules/looting/model_loot_pile.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table_types.h"

namespace modules::looting {

void RegisterTypes(engine::TypeRegistry& registry) {
  // None of these fields has a check, so users must cope with empty ones: ModelBalanceLabel, for
  // one, tests the icon with Empty() before it sets a sprite.
  registry.Asset<LootableDefinition>("LootableDefinition")
      .Field("prefab", &LootableDefinition::prefab)
      .Field("icon", &LootableDefinition::icon)
      .Field("iconLabel", &LootableDefinition::iconLabel)
      .Field("particle", &LootableDefinition::particle);
  // An amount of 0 passes and -1 does not. There is no upper limit here, unlike the counts further
  // down, which stop at kMaxContentCount.
  registry.Record<LootEntry>("LootEntry")
      .Field("type", &LootEntry::type)
      .Field("amount", &LootEntry::amount, engine::checks::NotNegative<int>());
  registry.Component<ModelLootable>("ModelLootable");
  // No fields: the inventory makes its account in code on first use, so content only places the
  // component.
  registry.Component<ServiceInventory>("ServiceInventory");
  // maxAmount must be at least 1, and the table's x and y keys share its upper limit. A
  // boosterMultiplier of 0 is refused, while an appendDuration of 0 is accepted.
  registry.Component<ModelLootableBatch>("ModelLootableBatch")
      .Field("maxAmount", &ModelLootableBatch::maxAmount,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount))
      .Field("size", &ModelLootableBatch::size)
      .Field("table", &ModelLootableBatch::table,
             engine::checks::EachKey<int>(
                 {}, {"x", "y"}, engine::checks::UpTo<int>(engine::checks::kMaxContentCount)))
      .Field("incomeBooster", &ModelLootableBatch::incomeBooster)
      .Field("boosterMultiplier", &ModelLootableBatch::boosterMultiplier,
             engine::checks::Positive<float>())
      .Field("appendDuration", &ModelLootableBatch::appendDuration,
             engine::checks::NotNegative<float>())
      .Field("definition", &ModelLootableBatch::definition);
  registry.Component<LooterComponent>("LooterComponent")
      .Base<core::mvvm::ABinding>()
      .Field("lootDistance", &LooterComponent::lootDistance, engine::checks::Positive<float>())
      .Field("vibrateOnLoot", &LooterComponent::vibrateOnLoot);
  // channelIncome is a ProgressionTableFloat: the progression module registers that record.
  registry.Component<ComponentLootInventory>("ComponentLootInventory")
      .Field("channelIncome", &ComponentLootInventory::channelIncome,
             {progression::EachRow<float>(engine::checks::Positive<float>())});
  registry.Component<ComponentLootBubble>("ComponentLootBubble")
      .Field("timeout", &ComponentLootBubble::timeout, engine::checks::NotNegative<float>());
  registry.Component<BindLootSpawner>("BindLootSpawner")
      .Base<core::mvvm::ABinding>()
      .Field("amount", &BindLootSpawner::amount,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount))
      .Field("loot", &BindLootSpawner::loot);
  // Both fields may stay empty: without a definition the label's OnStart stops early, and without
  // an icon it skips only the picture.
  registry.Component<ModelBalanceLabel>("ModelBalanceLabel")
      .Field("definition", &ModelBalanceLabel::definition)
      .Field("moneyIcon", &ModelBalanceLabel::moneyIcon);
  // Only count and batch are declared by the pile itself; the node that stores its collection is
  // inherited, so it is not listed here.
  registry.Component<ModelLootPile>("ModelLootPile")
      .Base<progression::ProgressionBuilding>()
      .Field("count", &ModelLootPile::count,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount))
      .Field("batch", &ModelLootPile::batch);
}

}  // namespace modules::looting
