#pragma once

namespace modules::stacking {

// One level of a source: how many items its pile holds before production pauses, and the
// seconds per item.
struct StackableSourceLevel {
  int maxAmount = 0;
  float cooldown = 0.0f;
};

}  // namespace modules::stacking
