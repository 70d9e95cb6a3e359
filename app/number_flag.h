#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bistro::app {

// The range a number on the command line must lie in, with its bounds as they are written
// in the message ("1e7" rather than "10000000").
struct FlagRange {
  double min;
  double max;
  std::string_view minText;
  std::string_view maxText;
  bool whole = false;  // only whole numbers
};

// Reads `text` given to `flag`: the number, or nothing with `error` set to a plain message
// such as "--seconds must be between 0 and 1e7, got nan".
std::optional<double> ParseFlagNumber(std::string_view flag, std::string_view text,
                                      const FlagRange& range, std::string& error);

}  // namespace bistro::app
