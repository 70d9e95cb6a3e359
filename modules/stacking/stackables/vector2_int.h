#pragma once

namespace modules::stacking {

// A pair of whole numbers in content: {"x": 2, "y": 2}.
struct Vector2Int {
  int x = 0;
  int y = 0;

  bool operator==(const Vector2Int&) const = default;
};

}  // namespace modules::stacking
