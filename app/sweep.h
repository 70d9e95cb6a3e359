#pragma once

#include "app/options.h"

namespace bistro::app {

// `bistro sweep`: runs seeds 1 to N of the same sim on fresh saves, side by side, each as a
// process of this program in a folder of its own under the output folder, and writes
// summary.csv, samples.csv, the reports and progress.png there. Fails, after writing what
// the other seeds gave, when a seed fails.
int RunSweep(const SweepOptions& options);

// The sample period a sweep gives its runs unless told: a round number of seconds that
// makes at most about 120 samples a run.
double DefaultSamplePeriod(double seconds);

}  // namespace bistro::app
