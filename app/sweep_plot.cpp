/*
 * Turns the samples in the seeds' reports into a plot of bands. ProgressPlot sorts each sample's
 * balance and player level into columns by venue and then by game time. SeriesOf walks a column in
 * time order, and SpreadOf reduces the seeds' values at each time to median, least and greatest.
 */
#include "app/sweep_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace bistro::app {

namespace {

constexpr double kMinutesFrom = 600.0;

struct SeedSpread {
  double middle = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// Takes a copy to sort, and needs at least one value. An even count averages the two in the
// middle: 9, 1, 4, 2 sorts to 1, 2, 4, 9 and gives 3, with a band from 1 to 9.
SeedSpread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double middle = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
  return {middle, values.front(), values.back()};
}

// Sample time -> the values of the seeds that were in the venue then.
using Column = std::map<double, std::vector<double>>;

BandSeries SeriesOf(const Column& column, double timeUnit, std::string name) {
  BandSeries series;
  series.name = std::move(name);
  for (const auto& [time, values] : column) {
    const SeedSpread spread = SpreadOf(values);
    series.x.push_back(time / timeUnit);
    series.middle.push_back(spread.middle);
    series.low.push_back(spread.low);
    series.high.push_back(spread.high);
  }
  return series;
}

}  // namespace

BandPlot ProgressPlot(const std::vector<SeedResult>& seeds, double seconds) {
  const bool minutes = seconds >= kMinutesFrom;
  const double timeUnit = minutes ? 60.0 : 1.0;
  std::map<int, std::pair<Column, Column>> venues;  // venue -> balance, player level
  int reporting = 0;
  for (const SeedResult& seed : seeds) {
    // Seeds without a report or samples are left out of the plot and of the seed count in its
    // title.
    if (!seed.report || !seed.report->contains("samples")) continue;
    ++reporting;
    for (const nlohmann::json& sample : seed.report->at("samples")) {
      const nlohmann::json& balance = sample.at("balance");
      const double time = sample.at("gameTime").get<double>();
      auto& [balances, levels] = venues[sample.at("venue").get<int>()];
      // A balance that is not a number leaves no point, while the level of the same sample still
      // counts.
      if (balance.is_number()) balances[time].push_back(balance.get<double>());
      levels[time].push_back(sample.at("playerLevel").get<double>());
    }
  }
  BandPlot plot;
  plot.title = fmt::format(
      "Balance and player level over {} of game time, {} seed{}",
      minutes ? fmt::format("{:g} min", seconds / 60.0) : fmt::format("{:g} s", seconds), reporting,
      reporting == 1 ? "" : "s");
  plot.xAxis = minutes ? "game time (min)" : "game time (s)";
  plot.middleName = "median";
  plot.bandName = "min–max across seeds";
  for (const auto& [venue, columns] : venues) {
    BandPanel panel;
    panel.title = fmt::format("venue {}", venue);
    panel.left = SeriesOf(columns.first, timeUnit, "balance (the venue's currency)");
    panel.right = SeriesOf(columns.second, timeUnit, "player level (levels)");
    plot.panels.push_back(std::move(panel));
  }
  return plot;
}

}  // namespace bistro::app
