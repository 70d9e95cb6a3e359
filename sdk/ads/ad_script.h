#pragma once

#include <deque>

namespace sdk {

// How one advert request ends in the stand-in.
enum class AdOutcome {
  kGrantThenClose,     // watched to the end: the reward (if any) is granted, then it closes
  kCloseWithoutGrant,  // closed early: no reward
  kNeverFilled,        // nothing to show: the request fails
  kHold,               // stays on screen until the player (or a test) finishes it
};

// Decides the outcome of each request: queued outcomes are used one per request, in
// order; once they run out every request gets the default.
class AdScript {
 public:
  explicit AdScript(AdOutcome fallback = AdOutcome::kGrantThenClose) : default_(fallback) {}

  void SetDefault(AdOutcome outcome) { default_ = outcome; }
  AdOutcome Default() const { return default_; }
  void Push(AdOutcome outcome) { queue_.push_back(outcome); }
  void ClearQueue() { queue_.clear(); }
  std::size_t Queued() const { return queue_.size(); }

  AdOutcome Next() {
    if (queue_.empty()) return default_;
    const AdOutcome next = queue_.front();
    queue_.pop_front();
    return next;
  }

 private:
  AdOutcome default_;
  std::deque<AdOutcome> queue_;
};

}  // namespace sdk
