#include "modules/progression/progression_types.h"

#include "engine/content/type_registry.h"
#include "modules/progression/node_condition.h"
#include "modules/progression/node_level_info.h"
#include "modules/progression/progression_building.h"
#include "modules/progression/progression_node.h"
#include "modules/progression/progression_table.h"

namespace modules::progression {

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
      .Field("analyticsName", &ProgressionNode::analyticsName);
  registry.Component<ProgressionBuilding>("ProgressionBuilding")
      .Field("node", &ProgressionBuilding::node);
  RegisterProgressionTable<int>(registry, "ProgressionTableInt");
  RegisterProgressionTable<float>(registry, "ProgressionTableFloat");
}

}  // namespace modules::progression
