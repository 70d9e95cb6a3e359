#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace core::mvvm {

// How a value is tested against a configured condition (bindings, quests).
enum class ComparsionMode : std::int32_t { Exact = 0, Min = 1, Max = 2 };

// True when `value` meets `condition` under `mode`. Floats are exact only when equal (they
// must differ by less than the smallest positive float). A mode outside the three raises
// std::out_of_range; callers with their own error texts check the mode first.
template <class T>
bool Compare(ComparsionMode mode, const T& value, const T& condition) {
  switch (mode) {
    case ComparsionMode::Exact:
      if constexpr (std::is_floating_point_v<T>) {
        return std::abs(value - condition) < std::numeric_limits<T>::denorm_min();
      } else {
        return value == condition;
      }
    case ComparsionMode::Min:
      return value >= condition;
    case ComparsionMode::Max:
      return value <= condition;
  }
  throw std::out_of_range("ComparsionMode value " +
                          std::to_string(static_cast<std::int32_t>(mode)) + " is out of range");
}

}  // namespace core::mvvm
