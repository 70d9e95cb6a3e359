#pragma once

#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/options.h"
#include "app/sim_report.h"

namespace bistro::app {

// Runs the game without a window on the virtual clock, 1/60 s of real time per frame,
// as fast as the machine allows.
class HeadlessDriver {
 public:
  static constexpr float kFrameSeconds = HeadlessRun::kFrameSeconds;

  explicit HeadlessDriver(SimOptions options);

  // Starts the host and runs `seconds` of game time once the scene is ready. False with
  // the reasons in `errors` when the game cannot start.
  bool Run(SimReport& report, std::vector<std::string>& errors);

 private:
  void ShowProgress(double done, double total, bool last) const;

  SimOptions options_;
};

}  // namespace bistro::app
