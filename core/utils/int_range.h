#pragma once

#include <algorithm>

#include "engine/world/world_random.h"

namespace core::utils {

// A configured span of ints (customer demand per seat count). Rolls exclude the upper end,
// as every integer roll of the game does: IntRange(2, 5) yields 2, 3 or 4.
struct IntRange {
  int min = 0;
  int max = 0;

  IntRange() = default;
  IntRange(int a, int b) : min(std::min(a, b)), max(std::max(a, b)) {}

  int Roll() const { return Roll(engine::GlobalRandom()); }
  int Roll(engine::Random& random) const { return random.Range(min, max); }

  bool operator==(const IntRange&) const = default;
};

}  // namespace core::utils
