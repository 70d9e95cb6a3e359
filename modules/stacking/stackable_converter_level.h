#pragma once

namespace modules::stacking {

// One level of a converter: the seconds per conversion, and the factor of its input
// piles' capacities (for an automatic converter, its output pile's capacity itself).
struct StackableConverterLevel {
  float duration = 0.0f;
  float capacityMultiplier = 1.0f;
};

// One level of a converter's operator: only the node's level counts (0 = none hired).
struct StackableConverterOperatorLevel {};

}  // namespace modules::stacking
