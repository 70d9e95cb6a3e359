#include "modules/progression/progression_types.h"
#include "engine/content/field_checks.h"

#include <string>
#include <utility>

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/progression/a_upgrade_pad.h"
#include "modules/progression/bind_node_upgrader.h"
#include "modules/progression/model_locked_trigger.h"
#include "modules/progression/model_upgrade_trigger.h"
#include "modules/progression/model_upgrade_trigger_partial.h"
#include "modules/progression/model_upgrade_trigger_rewarded.h"
#include "modules/progression/nodes/node_condition.h"
#include "modules/progression/nodes/node_level_info.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/nodes/progression_table_types.h"

namespace modules::progression {

namespace {

// The fields every paying pad shares.
template <class TPad>
engine::TypeBuilder<TPad> RegisterPad(engine::TypeRegistry& registry, std::string name) {
  auto builder = registry.Component<TPad>(std::move(name));
  builder.Field("node", &AUpgradePad::node)
      .Field("label", &AUpgradePad::label)
      .Field("icon", &AUpgradePad::icon);
  return builder;
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Record<NodeLevelInfo>("NodeLevelInfo").Field("cost", &NodeLevelInfo::cost);
  registry.Record<NodeCondition>("NodeCondition")
      .Field("node", &NodeCondition::node)
      .Field("range", &NodeCondition::range);
  registry.Asset<ProgressionNode>("ProgressionNode")
      .Field("parent", &ProgressionNode::parent)
      .Field("parentLevel", &ProgressionNode::parentLevel)
      .Field("initialLevel", &ProgressionNode::initialLevel)
      .Field("upgrades", &ProgressionNode::upgrades)
      .Field("analyticsName", &ProgressionNode::analyticsName)
      .Field("maxLevel", &ProgressionNode::maxLevel, engine::checks::NotNegative<int>())
      .Field("mergedGuids", &ProgressionNode::mergedGuids);
  registry.Component<ProgressionBuilding>("ProgressionBuilding")
      .Field("node", &ProgressionBuilding::node);
  RegisterPad<ModelUpgradeTrigger>(registry, "ModelUpgradeTrigger")
      .Field("duration", &ModelUpgradeTrigger::duration, engine::checks::NotNegative<float>())
      .Field("vibrationStep", &ModelUpgradeTrigger::vibrationStep);
  RegisterPad<ModelUpgradeTriggerPartial>(registry, "ModelUpgradeTriggerPartial")
      .Field("payAcceleration", &ModelUpgradeTriggerPartial::payAcceleration,
             engine::checks::NotNegative<float>());
  RegisterPad<ModelUpgradeTriggerRewarded>(registry, "ModelUpgradeTriggerRewarded")
      .Field("duration", &ModelUpgradeTriggerRewarded::duration,
             engine::checks::NotNegative<float>())
      .Field("vibrationStep", &ModelUpgradeTriggerRewarded::vibrationStep);
  registry.Component<ModelLockedTrigger>("ModelLockedTrigger").Base<ProgressionBuilding>();
  registry.Component<BindNodeUpgrader>("BindNodeUpgrader")
      .Base<core::mvvm::ABinding>()
      .Field("conditionLevel", &BindNodeUpgrader::conditionLevel)
      .Field("targetNode", &BindNodeUpgrader::targetNode)
      .Field("targetLevel", &BindNodeUpgrader::targetLevel);
  RegisterProgressionTable<int>(registry, "ProgressionTableInt");
  RegisterProgressionTable<float>(registry, "ProgressionTableFloat");
}

}  // namespace modules::progression
