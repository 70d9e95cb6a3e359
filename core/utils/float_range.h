#pragma once

#include <algorithm>

#include "engine/world/world_random.h"

namespace core::utils {

// A configured span of floats (a cashier's active time, a delay). Rolls include both ends.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  FloatRange() = default;
  FloatRange(float a, float b) : min(std::min(a, b)), max(std::max(a, b)) {}

  float Roll() const { return Roll(engine::GlobalRandom()); }
  float Roll(engine::Random& random) const { return random.Range(min, max); }

  bool operator==(const FloatRange&) const = default;
};

}  // namespace core::utils
