#pragma once

namespace core::utils {

// A closed span of comparable values, optionally turned inside out by `invert`.
template <class T>
struct ComparisonRange {
  T min{};
  T max{};
  bool invert = false;

  bool Contains(const T& value) const { return (min <= value && value <= max) != invert; }

  bool operator==(const ComparisonRange&) const = default;
};

}  // namespace core::utils
