/*
 * Plays one HeadlessRun to its end in batches of 60 frames and then has it fill the report.
 * Between batches it looks at the real clock and shows progress at most about twice a second.
 */
#include "app/headless_driver.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace bistro::app {

HeadlessDriver::HeadlessDriver(SimOptions options) : options_(std::move(options)) {}

void HeadlessDriver::ShowProgress(double done, double total, bool last) const {
  std::fprintf(stderr, "\rsim %.0f / %.0f s of game time%s", done, total, last ? "\n" : "");
  std::fflush(stderr);
}

bool HeadlessDriver::Run(SimReport& report, std::vector<std::string>& errors) {
  HeadlessRun run(options_);
  if (!run.Start(errors)) return false;
  // The display rewrites its line with "\r", which needs a terminal; progressLines goes to stdout
  // and does not depend on this.
  const bool progress = options_.progress && isatty(STDERR_FILENO) != 0;
  auto lastShown = std::chrono::steady_clock::now();
  // A game second at a time between looks at the clock.
  while (run.Step(60, errors)) {
    if ((progress || options_.progressLines) &&
        std::chrono::steady_clock::now() - lastShown > std::chrono::milliseconds(500)) {
      lastShown = std::chrono::steady_clock::now();
      if (progress) ShowProgress(run.GameSecondsRun(), options_.seconds, false);
      if (options_.progressLines) std::printf("progress %.1f\n", run.GameSecondsRun());
      std::fflush(stdout);
    }
  }
  // Step returns false both at the end and on failure, so this tells them apart.
  if (run.Failed()) return false;
  if (progress) ShowProgress(options_.seconds, options_.seconds, true);
  run.Report(report);
  return true;
}

}  // namespace bistro::app
