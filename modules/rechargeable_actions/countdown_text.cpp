#include "modules/rechargeable_actions/countdown_text.h"

#include <fmt/format.h>

#include <cmath>

namespace modules::rechargeable_actions {

std::string CountdownText(float seconds) {
  // Rounded up, so 00:00:00 is the moment it is ready; with a millisecond of slack, as time
  // counted down in frames lands a hair off whole seconds.
  const long long whole =
      seconds > 0.0f ? static_cast<long long>(std::ceil(static_cast<double>(seconds) - 1e-3)) : 0;
  return fmt::format("{:02}:{:02}:{:02}", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
}

}  // namespace modules::rechargeable_actions
