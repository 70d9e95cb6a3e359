/*
 * Splits play into quiet spans, each ended by a frame with progress, and keeps the long ones.
 */
#include "app/sim_stalls.h"

#include <utility>

namespace bistro::app {

nlohmann::json Stall::ToJson() const {
  return nlohmann::json{{"start", start},
                        {"end", end ? nlohmann::json(*end) : nlohmann::json(nullptr)},
                        {"open", !end.has_value()},
                        {"customers", customers}};
}

void StallWatch::Begin(double now, Customers customers) {
  quietSince_ = now;
  atStart_ = std::move(customers);
}

// Must run before Begin, which overwrites the start and the customers stored here. A span of
// exactly kMinSeconds counts.
void StallWatch::Close(double now) {
  if (now - quietSince_ >= kMinSeconds) stalls_.push_back({quietSince_, now, atStart_});
}

std::vector<Stall> StallWatch::Stalls(double now) const {
  std::vector<Stall> all = stalls_;
  // The open span goes into the copy only, so asking mid-run does not record it twice.
  if (now - quietSince_ >= kMinSeconds) all.push_back({quietSince_, std::nullopt, atStart_});
  return all;
}

}  // namespace bistro::app
