#pragma once

#include "core/utils/comparison_range.h"
#include "engine/objects/tracked.h"

namespace modules::progression {

class ProgressionNode;

// Whether a node's level lies inside a range (both ends included, or outside it when
// the range is inverted).
struct NodeCondition {
  engine::Handle<ProgressionNode> node;
  core::utils::ComparisonRange<int> range;

  // False without a node.
  bool Ok() const;
};

}  // namespace modules::progression
