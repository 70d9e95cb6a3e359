#include "modules/looting/counting_step.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace modules::looting {

float CountTowards(float value, float target, float deltaTime) {
  const float eased = value + (target - value) * std::clamp(deltaTime, 0.0f, 1.0f);
  if (std::abs(target - eased) <= 1.0f) return target;
  return eased + (target > eased ? 1.0f : -1.0f);
}

std::string RoundedText(float value) {
  // nearbyint rounds half to even in the default rounding mode.
  return fmt::format("{:.0f}", std::nearbyint(static_cast<double>(value)));
}

}  // namespace modules::looting
