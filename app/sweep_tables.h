#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/csv.h"

namespace bistro::app {

// What one seed of a sweep gave: its report, or why there is none.
struct SeedResult {
  std::uint64_t seed = 0;
  std::optional<nlohmann::json> report;
  std::string failure;  // empty when the run succeeded
};

// One row a seed: "seed", "status" ("ok" or what went wrong), the report's figures, the
// final balance of every currency ("balance.NAME") and the pacing of the first stay in
// every venue reached ("venueN.firstUpgrade" and so on); a figure a report lacks is empty.
CsvTable SummaryTable(const std::vector<SeedResult>& seeds);

// Every sample of every seed: "seed" and the sample's fields.
CsvTable SamplesTable(const std::vector<SeedResult>& seeds);

// A report's value as a CSV cell: texts as they are, numbers as JSON writes them, nothing
// for null or a missing value.
std::string CsvCell(const nlohmann::json* value);

}  // namespace bistro::app
