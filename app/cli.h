#pragma once

namespace bistro::app {

// The `bistro` command line: play, sim, validate, save dump, types.
int RunCommandLine(int argc, char** argv);

}  // namespace bistro::app
