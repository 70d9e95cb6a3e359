#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "app/sim_report.h"

namespace bistro::app {

// Runs the game in a window on the real clock: events in, one world frame, the venue and
// its canvases drawn, the debug overlay (F1) on top, then the swap, paced by the engine
// settings (vertical sync or the target frame rate). Prints the median and 99th
// percentile frame time when it ends.
class WindowDriver {
 public:
  enum class Result { kOk, kNoWindow, kFailed };
  // The longest step the game takes at once: after a stall (a dragged window, a debugger)
  // the game goes on instead of leaping ahead.
  static constexpr float kMaxFrameSeconds = 0.25f;

  explicit WindowDriver(SimOptions options);

  // kNoWindow (nothing has run) when no window could be opened, with the reason in
  // `errors`; kFailed when the game could not start or the screenshot not be written.
  Result Run(std::vector<std::string>& errors);
  // The game's report once Run has played it, as a headless run reports.
  const SimReport& Report() const { return report_; }

 private:
  SimOptions options_;
  SimReport report_;
};

}  // namespace bistro::app
