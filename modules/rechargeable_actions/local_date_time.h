#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace modules::rechargeable_actions {

// A moment of the device clock as stored: the JSON text of the local date and time with its
// offset from UTC, "\"2026-12-26T09:30:00+01:00\"".
class LocalDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static std::string ToJson(TimePoint moment);
  // The moment the text names; nothing when it is not JSON or not such a date.
  static std::optional<TimePoint> FromJson(std::string_view text);
};

}  // namespace modules::rechargeable_actions
