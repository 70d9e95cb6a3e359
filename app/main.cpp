/*
 * Hands the arguments to RunCommandLine and exits with its result.
 */
#include "app/cli.h"

int main(int argc, char** argv) {
  return bistro::app::RunCommandLine(argc, argv);
}
