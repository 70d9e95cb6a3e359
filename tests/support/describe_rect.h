#pragma once

#include <string>

#include "engine/ui/rect.h"

namespace test_support {

// "(x, y) width x height", for the messages of layout checks.
inline std::string DescribeRect(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
         " x " + std::to_string(r.height);
}

}  // namespace test_support
