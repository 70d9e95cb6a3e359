#pragma once

#include <cstdint>

namespace core::haptic {

// The numbers differ from AndroidTaptic::HapticTypes (Success is 4 here, 1 there), so convert by
// name, never by cast.
enum class HapticPattern : std::int32_t {
  Light = 0,
  Medium = 1,
  Heavy = 2,
  Selection = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
};

}  // namespace core::haptic
