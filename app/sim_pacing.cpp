/*
 * Turns a stay's purchase times into waits and gaps, and writes them as JSON. A figure that the
 * stay gave no data for stays empty and is printed as null, which keeps it apart from a true zero.
 */
#include "app/sim_pacing.h"

#include <algorithm>
#include <vector>

namespace bistro::app {

namespace {

nlohmann::json NullableSeconds(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Needs at least one value. Takes its own copy because the selection reorders it.
double MedianOf(std::vector<double> values) {
  const std::size_t half = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half),
                   values.end());
  const double upper = values[half];
  if (values.size() % 2 == 1) return upper;
  // After nth_element everything before `half` is no greater than `upper`, so the largest there is
  // the other middle value. For 10, 40, 20, 30 `upper` is 30, `lower` is 20 and the median is 25.
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
  return (lower + upper) / 2.0;
}

}  // namespace

nlohmann::json VenuePacing::ToJson() const {
  return {{"venue", venue},
          {"firstUpgrade", NullableSeconds(firstUpgrade)},
          {"medianGap", NullableSeconds(medianGap)},
          {"longestGap", NullableSeconds(longestGap)},
          {"nextVenueAffordable", NullableSeconds(nextVenueAffordable)}};
}

VenuePacing MeasurePacing(int venue, double start, std::span<const double> upgrades,
                          std::optional<double> affordableAt) {
  VenuePacing pacing;
  pacing.venue = venue;
  if (affordableAt) pacing.nextVenueAffordable = *affordableAt - start;
  if (upgrades.empty()) return pacing;
  pacing.firstUpgrade = upgrades.front() - start;
  // A single purchase has a first time but no gap.
  if (upgrades.size() < 2) return pacing;
  std::vector<double> gaps;
  gaps.reserve(upgrades.size() - 1);
  for (std::size_t i = 1; i < upgrades.size(); ++i) gaps.push_back(upgrades[i] - upgrades[i - 1]);
  // Read before the next line moves `gaps` away.
  pacing.longestGap = *std::max_element(gaps.begin(), gaps.end());
  pacing.medianGap = MedianOf(std::move(gaps));
  return pacing;
}

}  // namespace bistro::app
