/*
 * Describes the conveyor's types to the type registry: the upgrade steps, the product, the
 * upgrader, the belt record and the conveyor that holds the belts. Text names are tied to enum
 * values and members, and number fields may carry a check on their range. The conveyor and the
 * upgrader are both declared on top of the progression building, the product on top of the
 * stackable model.
 */
#include "modules/conveyor/conveyor_types.h"
#include "engine/content/field_checks.h"

#include "engine/content/type_registry.h"
#include "modules/conveyor/conveyor_branch.h"
#include "modules/conveyor/model_conveyor.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/conveyor/products/stackable_upgrade_type.h"
#include "modules/conveyor/service_conveyor_texture_scroller.h"
#include "modules/conveyor/stackable_upgrader.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table_types.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::conveyor {

void RegisterTypes(engine::TypeRegistry& registry) {
  // The text names are tied to the enumerators themselves, so reordering the enum does not change
  // which step a name means.
  registry.Enum<StackableUpgradeType>("StackableUpgradeType")
      .Value("Bake1", StackableUpgradeType::Bake1)
      .Value("Bake2", StackableUpgradeType::Bake2)
      .Value("Bake3", StackableUpgradeType::Bake3)
      .Value("Bake4", StackableUpgradeType::Bake4);
  // Costs may be zero but not negative.
  registry.Component<ModelStackableUpgradeable>("ModelStackableUpgradeable")
      .Base<stacking::ModelStackable>()
      .Field("cost1", &ModelStackableUpgradeable::cost1, engine::checks::NotNegative<int>())
      .Field("cost2", &ModelStackableUpgradeable::cost2, engine::checks::NotNegative<int>())
      .Field("cost3", &ModelStackableUpgradeable::cost3, engine::checks::NotNegative<int>())
      .Field("cost4", &ModelStackableUpgradeable::cost4, engine::checks::NotNegative<int>());
  // A multiplier of zero is refused, while a duration of zero is allowed. The two ratings carry no
  // check here.
  registry.Component<StackableUpgrader>("StackableUpgrader")
      .Base<progression::ProgressionBuilding>()
      .Field("upgradeType", &StackableUpgrader::upgradeType)
      .Field("hitbox", &StackableUpgrader::hitbox)
      .Field("speedMultiplier", &StackableUpgrader::speedMultiplier,
             engine::checks::Positive<float>())
      .Field("duration", &StackableUpgrader::duration, engine::checks::NotNegative<float>())
      .Field("commonRating", &StackableUpgrader::commonRating)
      .Field("rareRating", &StackableUpgrader::rareRating);
  // A belt is a plain struct held by value in the conveyor, hence a record and not a component.
  // `ConveyorSpeed` and `PathLength` are left out because they are derived from the speed row and
  // the path. With `unlockNode` set and `unlockLevel` 3, the belt is closed at node level 2 and
  // opens at 3; without a node the level is not looked at.
  registry.Record<ConveyorBranch>("ConveyorBranch")
      .Field("unlockNode", &ConveyorBranch::unlockNode)
      .Field("unlockLevel", &ConveyorBranch::unlockLevel)
      .Field("path", &ConveyorBranch::path)
      .Field("upgraders", &ConveyorBranch::upgraders)
      .Field("resultBatch", &ConveyorBranch::resultBatch)
      .Field("costLabel", &ConveyorBranch::costLabel);
  // `speed` and `capacity` each hand two checks to `BuiltRows`: the first lets zero through, the
  // second demands more than zero. Both capacity checks share the upper limit `kMaxContentCount`,
  // whereas speed has no upper limit here. A `spawnCooldown` of zero is accepted.
  registry.Component<ModelConveyor>("ModelConveyor")
      .Base<progression::ProgressionBuilding>()
      .Field("spawnCooldown", &ModelConveyor::spawnCooldown, engine::checks::NotNegative<float>())
      .Field("branches", &ModelConveyor::branches)
      .Field("src", &ModelConveyor::src)
      .Field("speed", &ModelConveyor::speed,
             progression::BuiltRows<float>(engine::checks::NotNegative<float>(),
                                           engine::checks::Positive<float>()))
      .Field("capacity", &ModelConveyor::capacity,
             progression::BuiltRows<int>(
                 engine::checks::UpTo<int>(engine::checks::kMaxContentCount),
                 engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount)))
      .Field("currency", &ModelConveyor::currency);
  // Neither field has a check, so `dir` is taken as given.
  registry.Component<ServiceConveyorTextureScroller>("ServiceConveyorTextureScroller")
      .Field("scrollable", &ServiceConveyorTextureScroller::scrollable)
      .Field("dir", &ServiceConveyorTextureScroller::dir);
}

}  // namespace modules::conveyor
