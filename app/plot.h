#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bistro::app {

// A figure across many runs at the same times: the middle as a line, the spread as a band.
struct BandSeries {
  std::string name;  // its axis title, with the unit
  std::vector<double> x;
  std::vector<double> middle;
  std::vector<double> low;
  std::vector<double> high;
};

// One panel: two figures over the same x axis, the first on the left axis, the second on
// the right.
struct BandPanel {
  std::string title;
  BandSeries left;
  BandSeries right;
};

// Panels stacked one under another, with a title and a legend above them.
struct BandPlot {
  std::string title;
  std::string xAxis;       // with the unit
  std::string middleName;  // what the line shows, as "median"
  std::string bandName;    // what the band shows, as "min–max of 8 seeds"
  std::vector<BandPanel> panels;
  int width = 1200;
  int panelHeight = 420;

  int Height() const;
};

// Draws the plot as a PNG; false with the reason in `error` when it cannot be written.
bool WriteBandPlot(const BandPlot& plot, const std::filesystem::path& file, std::string& error);

}  // namespace bistro::app
