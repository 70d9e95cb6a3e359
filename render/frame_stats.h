#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace render {

// Frame times of a run, for the one summary line printed at exit.
class FrameStats {
 public:
  void Add(double milliseconds) { samples_.push_back(milliseconds); }
  std::size_t Count() const { return samples_.size(); }
  // Nearest-rank percentile (p from 0 to 100) of the recorded times; 0 without samples.
  double Percentile(double p) const;
  double Median() const { return Percentile(50.0); }
  // "frames N, median X ms, p99 Y ms".
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};

// The calling thread's CPU time so far, in milliseconds: what the main thread itself
// spends, apart from a software renderer's own threads.
double ThreadCpuMilliseconds();

}  // namespace render
