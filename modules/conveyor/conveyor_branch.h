#pragma once

#include <vector>

#include "engine/math/spline_container.h"
#include "engine/objects/tracked.h"
#include "engine/ui/text_label.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::conveyor {

class StackableUpgrader;

// One belt of the conveyor: its path, the upgraders over it in belt order and the pile
// its products land in.
struct ConveyorBranch {
  // Configuration.
  engine::Handle<progression::ProgressionNode> unlockNode;  // none: always open
  int unlockLevel = 1;
  engine::Handle<engine::SplineContainer> path;
  std::vector<engine::Handle<StackableUpgrader>> upgraders;
  // Its definition's template makes ModelStackableUpgradeable items.
  engine::Handle<stacking::ModelStackableBatch> resultBatch;
  engine::Handle<engine::TextLabel> costLabel;

  // Path fraction per second, from the conveyor's speed row and the path's length.
  float ConveyorSpeed = 0.0f;
  float PathLength = 0.0f;

  bool IsUnlocked() const {
    const progression::ProgressionNode* gate = unlockNode.Get();
    return gate == nullptr || gate->Level().Value() >= unlockLevel;
  }
};

}  // namespace modules::conveyor
