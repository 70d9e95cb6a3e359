/*
 * Parses one numeric command-line flag and checks it against a range, with a single form of
 * message for every failure.
 */
#include "app/number_flag.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace bistro::app {

std::optional<double> ParseFlagNumber(std::string_view flag, std::string_view text,
                                      const FlagRange& range, std::string& error) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so `stop == end` is what refuses a text
  // such as "12abc".
  const bool read = problem == std::errc() && stop == end && !text.empty();
  if (read && std::isfinite(value) && value >= range.min && value <= range.max &&
      (!range.whole || std::floor(value) == value)) {
    return value;
  }
  error = fmt::format("{} must be between {} and {}{}, got {}", flag, range.minText, range.maxText,
                      range.whole ? " (a whole number)" : "", text.empty() ? "nothing" : text);
  return std::nullopt;
}

}  // namespace bistro::app
