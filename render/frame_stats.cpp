/*
 * Reduces recorded frame times to percentiles and a summary line, and reads the calling thread's
 * CPU clock.
 */
#include "render/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace render {

double FrameStats::Percentile(double p) const {
  if (samples_.empty()) return 0.0;
  // Sorts a copy, so the recorded order stays.
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const double clamped = std::clamp(p, 0.0, 100.0);
  // Ten samples at p 99 give ceil(9.9) = 10, the slowest; p 0 gives rank 0, which is raised to 1.
  const auto rank =
      static_cast<std::size_t>(std::ceil(clamped / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::Summary() const {
  return fmt::format("frames {}, median {:.2f} ms, p99 {:.2f} ms", Count(), Median(),
                     Percentile(99.0));
}

double ThreadCpuMilliseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace render
