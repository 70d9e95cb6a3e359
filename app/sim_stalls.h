#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bistro::app {

// A span of game time in which the venue made no progress: no money collected and
// nothing bought. Times are the world's game time, as in the report's timeline.
struct Stall {
  double start = 0.0;
  std::optional<double> end;  // none: still going when the run ended
  // The live customers' states when it began: state name -> how many.
  std::map<std::string, int> customers;

  nlohmann::json ToJson() const;
};

// Finds the stalls of a run as it goes: told of every frame with whether the venue made
// progress in it, it keeps the quiet spans that last at least kMinSeconds.
class StallWatch {
 public:
  static constexpr double kMinSeconds = 300.0;
  using Customers = std::map<std::string, int>;

  // The run's first frame of play: a quiet span begins here.
  void Begin(double now, Customers customers);
  // After a frame that ended at `now`; `progressed` when money was collected or
  // something bought in it. `look` gives the customers' states, asked for only when a
  // new quiet span begins.
  template <class Look>
  void Frame(double now, bool progressed, Look&& look) {
    if (!progressed) return;
    Close(now);
    Begin(now, look());
  }
  // The stalls so far, the one going on at `now` included when it is long enough.
  std::vector<Stall> Stalls(double now) const;

 private:
  void Close(double now);

  double quietSince_ = 0.0;
  Customers atStart_;
  std::vector<Stall> stalls_;
};

}  // namespace bistro::app
