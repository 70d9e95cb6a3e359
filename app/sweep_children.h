#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bistro::app {

// One run of a program as a process of its own.
struct ChildRun {
  std::vector<std::string> arguments;  // after the program's name
  std::filesystem::path workDir;       // its current directory
  std::filesystem::path errorFile;     // where its stderr goes
};

// How a child ended.
struct ChildEnd {
  bool exited = false;  // by exit, with `code`; otherwise killed by signal `code`
  int code = -1;

  bool Ok() const { return exited && code == 0; }
  // "exit code 2", "killed by signal 9".
  std::string Describe() const;
};

// Runs children of one program, at most `jobs` at once, and follows the progress each
// writes on its stdout as lines "progress SECONDS" (seconds done out of `seconds`).
class ChildPool {
 public:
  // Told, every quarter of a second and at each end, how far each run is (0 to 1, 1 once
  // ended) and how many have ended.
  using Progress = std::function<void(const std::vector<double>& done, int ended)>;

  ChildPool(std::filesystem::path program, int jobs, double seconds);

  // One end a run, in the order of `runs`. A child that cannot start ends with exit code
  // 127 and says why in its error file.
  std::vector<ChildEnd> Run(const std::vector<ChildRun>& runs, const Progress& progress);

 private:
  std::filesystem::path program_;
  int jobs_;
  double seconds_;
};

}  // namespace bistro::app
