#pragma once

#include <cstdint>

namespace modules::conveyor {

// The bake stages a product on the belt can receive, one per kind of upgrader.
enum class StackableUpgradeType : std::int32_t {
  Bake1 = 0,
  Bake2 = 1,
  Bake3 = 2,
  Bake4 = 3,
};

}  // namespace modules::conveyor
