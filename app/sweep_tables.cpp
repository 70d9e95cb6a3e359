/*
 * Flattens the seeds' JSON reports into two CSV tables. SummaryTable goes over the seeds twice,
 * first to collect the currencies and venues that occur at all, which fix the columns, then to
 * fill one row per seed in that column order. SamplesTable writes one row per sample with a fixed
 * set of fields. The lookups give null for a missing value and CsvCell turns null into an empty
 * cell, so a gap in a report does not shift the columns after it.
 */
#include "app/sweep_tables.h"

#include <array>
#include <map>
#include <set>
#include <string_view>

namespace bistro::app {

namespace {

// The report's figures that the summary carries as they are, by JSON pointer.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kSummaryFigures = {{
    {"venue", "/venue"},
    {"frames", "/frames"},
    {"gameSeconds", "/gameSeconds"},
    {"realSeconds", "/realSeconds"},
    {"customersSpawned", "/customersSpawned"},
    {"customersServed", "/customersServed"},
    {"moneyCollected", "/moneyCollected"},
    {"playerLevel", "/playerLevel"},
    {"upgradesBought", "/upgradesBought"},
    {"workers", "/workers"},
    {"advertsRewarded", "/adverts/rewarded"},
    {"advertsInterstitial", "/adverts/interstitial"},
    {"advertsBanner", "/adverts/banner"},
    {"questStep", "/questStep"},
    {"errors", "/errors"},
    {"warnings", "/warnings"},
}};
// The lists of the report that the summary counts: column, key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSummaryCounts = {{
    {"stalls", "stalls"},
    {"venuesEntered", "venues"},
}};
constexpr std::array<std::string_view, 4> kPacingFigures = {"firstUpgrade", "medianGap",
                                                            "longestGap", "nextVenueAffordable"};
// Serves as both the header and the lookup keys, so the order here is the column order.
constexpr std::array<std::string_view, 7> kSampleFields = {
    "gameTime",        "venue",          "balance",    "playerLevel",
    "customersServed", "upgradesBought", "nodesBought"};

// The pointer refers into `json`, which must outlive it. Anything but an object gives null, so a
// lookup can go on from a value of unknown shape.
const nlohmann::json* MemberOf(const nlohmann::json& json, std::string_view key) {
  if (!json.is_object()) return nullptr;
  const auto found = json.find(std::string(key));
  return found == json.end() ? nullptr : &*found;
}

const nlohmann::json* ValueAt(const nlohmann::json& report, std::string_view pointer) {
  const nlohmann::json::json_pointer path{std::string(pointer)};
  // Tested first, since at throws on a path that does not resolve: /adverts/rewarded gives null
  // when the report has no adverts.
  return report.contains(path) ? &report.at(path) : nullptr;
}

std::string CountOf(const nlohmann::json& report, std::string_view key) {
  const nlohmann::json* list = MemberOf(report, key);
  // An empty list counts as 0, while a missing one, or a value that is no list, gives an empty
  // cell.
  return list != nullptr && list->is_array() ? std::to_string(list->size()) : "";
}

// The first stay in each venue, venue index to its pacing entry.
std::map<int, const nlohmann::json*> FirstStays(const nlohmann::json& report) {
  std::map<int, const nlohmann::json*> stays;
  const nlohmann::json* pacing = MemberOf(report, "pacing");
  if (pacing == nullptr || !pacing->is_array()) return stays;
  for (const nlohmann::json& stay : *pacing) {
    const nlohmann::json* venue = MemberOf(stay, "venue");
    // emplace keeps the entry already there, so with stays in venues 0, 1 and 0 the third is
    // ignored. Entries without a whole-number venue are skipped.
    if (venue != nullptr && venue->is_number_integer()) stays.emplace(venue->get<int>(), &stay);
  }
  return stays;
}

}  // namespace

std::string CsvCell(const nlohmann::json* value) {
  if (value == nullptr || value->is_null()) return "";
  // dump would put quotes around a text and escape it. Other values go through it, so 12.5 stays
  // 12.5.
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

CsvTable SummaryTable(const std::vector<SeedResult>& seeds) {
  std::set<std::string> currencies;
  std::set<int> venues;
  for (const SeedResult& seed : seeds) {
    if (!seed.report) continue;
    if (const nlohmann::json* balances = MemberOf(*seed.report, "balances");
        balances != nullptr && balances->is_object()) {
      for (const auto& [name, amount] : balances->items()) currencies.insert(name);
    }
    for (const auto& [venue, stay] : FirstStays(*seed.report)) venues.insert(venue);
  }
  std::vector<std::string> header = {"seed", "status"};
  for (const auto& [name, pointer] : kSummaryFigures) header.emplace_back(name);
  for (const auto& [name, key] : kSummaryCounts) header.emplace_back(name);
  for (const std::string& currency : currencies) header.push_back("balance." + currency);
  // Venues 0 and 2 make eight columns, from venue0.firstUpgrade to venue2.nextVenueAffordable.
  for (const int venue : venues) {
    for (const std::string_view figure : kPacingFigures) {
      header.push_back("venue" + std::to_string(venue) + "." + std::string(figure));
    }
  }
  CsvTable table(std::move(header));
  for (const SeedResult& seed : seeds) {
    std::vector<std::string> row = {std::to_string(seed.seed),
                                    seed.failure.empty() ? "ok" : seed.failure};
    // A seed without a report gets a row of only its number and status.
    if (seed.report) {
      const nlohmann::json& report = *seed.report;
      for (const auto& [name, pointer] : kSummaryFigures)
        row.push_back(CsvCell(ValueAt(report, pointer)));
      for (const auto& [name, key] : kSummaryCounts) row.push_back(CountOf(report, key));
      const nlohmann::json* balances = MemberOf(report, "balances");
      for (const std::string& currency : currencies) {
        row.push_back(CsvCell(balances != nullptr ? MemberOf(*balances, currency) : nullptr));
      }
      const auto stays = FirstStays(report);
      // Goes through the venues of all seeds, not just this seed's own: a seed that never reached
      // venue 2 gets four empty cells there.
      for (const int venue : venues) {
        const auto stay = stays.find(venue);
        for (const std::string_view figure : kPacingFigures) {
          row.push_back(CsvCell(stay != stays.end() ? MemberOf(*stay->second, figure) : nullptr));
        }
      }
    }
    table.AddRow(std::move(row));
  }
  return table;
}

CsvTable SamplesTable(const std::vector<SeedResult>& seeds) {
  std::vector<std::string> header = {"seed"};
  for (const std::string_view field : kSampleFields) header.emplace_back(field);
  CsvTable table(std::move(header));
  for (const SeedResult& seed : seeds) {
    const nlohmann::json* samples = seed.report ? MemberOf(*seed.report, "samples") : nullptr;
    // A seed without a list of samples adds no rows here, so a failed seed shows up only in the
    // summary.
    if (samples == nullptr || !samples->is_array()) continue;
    for (const nlohmann::json& sample : *samples) {
      std::vector<std::string> row = {std::to_string(seed.seed)};
      for (const std::string_view field : kSampleFields)
        row.push_back(CsvCell(MemberOf(sample, field)));
      table.AddRow(std::move(row));
    }
  }
  return table;
}

}  // namespace bistro::app
