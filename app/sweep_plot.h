#pragma once

#include <vector>

#include "app/plot.h"
#include "app/sweep_tables.h"

namespace bistro::app {

// Balance and player level over game time, one panel per venue the seeds reached: at
// every sample time the median of the seeds in that venue then as the line, their least
// and greatest as the band. Game time is in minutes when the runs last 10 minutes or more.
BandPlot ProgressPlot(const std::vector<SeedResult>& seeds, double seconds);

}  // namespace bistro::app
