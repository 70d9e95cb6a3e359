#pragma once

#include <string>

#include "app/options.h"

namespace bistro::app {

// Exit codes of the commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitContentErrors = 2;
// A command line that cannot be run as given.
inline constexpr int kExitUsage = 2;

int RunValidate(const std::string& contentDir);
int RunTypes();
int RunSaveDump(const std::string& saveFile);
int RunSim(const SimOptions& options);
int RunPlay(const SimOptions& options);

}  // namespace bistro::app
