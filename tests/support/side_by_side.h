#pragma once

#include <string>
#include <vector>

#include "app/headless_run.h"

namespace test_support {

// Starts two games in one process and steps them a frame each in turn until both end,
// so that any state they share by mistake shows in their reports. False, with the
// reasons in `errors`, when one fails to start or to step.
inline bool RunSideBySide(bistro::app::HeadlessRun& first, bistro::app::HeadlessRun& second,
                          std::vector<std::string>& errors) {
  if (!first.Start(errors) || !second.Start(errors)) return false;
  bool firstRunning = true;
  bool secondRunning = true;
  while (firstRunning || secondRunning) {
    if (firstRunning) firstRunning = first.Step(1, errors);
    if (secondRunning) secondRunning = second.Step(1, errors);
  }
  return errors.empty();
}

}  // namespace test_support
