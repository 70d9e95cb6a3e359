/*
 * Scales a number by the largest divisor that applies, then prints it with at most one decimal and
 * the matching suffix. The int overload goes through float, so ints beyond 2^24 can lose their
 * lowest digits first.
 */
#include "core/utils/si_number.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace core::utils {
namespace {

// "0.#": rounded half away from zero to one decimal, without a trailing ".0".
std::string OneDecimal(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Working in whole tenths, 12345 arrives as 12.345, becomes 123, splits into 12 and 3, and ends
  // as "12.3k".
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  if (tenths == 0.0) return "0";
  // The split uses the magnitude because floor rounds negatives away from zero: -125 tenths would
  // give -13 instead of -12.
  const double magnitude = std::abs(tenths);
  const double whole = std::floor(magnitude / 10.0);
  const double digit = magnitude - whole * 10.0;
  const std::string_view sign = tenths < 0.0 ? "-" : "";
  // Beyond double precision of tenths there is no decimal digit left to show.
  if (magnitude >= 1e15) return fmt::format("{}{:.0f}", sign, std::round(std::abs(value)));
  if (digit == 0.0) return fmt::format("{}{:.0f}", sign, whole);
  return fmt::format("{}{:.0f}.{:.0f}", sign, whole, digit);
}

}  // namespace

std::string SiNumber::ToSiNumber(int number) {
  return ToSiNumber(static_cast<float>(number));
}

std::string SiNumber::ToSiNumber(float number) {
  float shown = number;
  std::string_view suffix;
  if (number >= 1000000.0f) {
    if (number >= DivisorT) {
      shown = number / DivisorT;
      suffix = "T";
    } else if (number >= DivisorG) {
      shown = number / DivisorG;
      suffix = "G";
    } else {
      shown = number / DivisorM;
      suffix = "M";
    }
  } else if (number >= 10000.0f) {
    // Thousands are shortened only from 10000, so 9999 stays "9999" while 10000 becomes "10k".
    shown = number / DivisorK;
    suffix = "k";
  }
  return OneDecimal(shown) + std::string(suffix);
}

}  // namespace core::utils
