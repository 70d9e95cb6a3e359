#pragma once

#include <optional>
#include <span>

#include <nlohmann/json.hpp>

namespace bistro::app {

// How one stay in a venue was paced. Every time counts game seconds from when the stay
// could first be played: its load, or the start of play for the venue the run began in.
struct VenuePacing {
  int venue = 0;
  std::optional<double> firstUpgrade;
  // Between consecutive steps bought; none with fewer than two.
  std::optional<double> medianGap;
  std::optional<double> longestGap;
  // When the next venue could first be bought: its pad out and the balance covering its
  // price. None when that never happened, or when there is no next venue to buy.
  std::optional<double> nextVenueAffordable;

  nlohmann::json ToJson() const;
};

// The pacing of a stay in `venue` that could be played from `start`, bought steps at the
// game times `upgrades` (in order) and could first afford the next venue at `affordableAt`.
VenuePacing MeasurePacing(int venue, double start, std::span<const double> upgrades,
                          std::optional<double> affordableAt);

}  // namespace bistro::app
