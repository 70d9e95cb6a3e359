#pragma once

#include <algorithm>
#include <vector>

namespace bistro::bench {

// The middle of the figures (the upper one of an even count); 0 without any. Medians of
// interleaved frames keep a shared, noisy machine out of a ratio.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

}  // namespace bistro::bench
