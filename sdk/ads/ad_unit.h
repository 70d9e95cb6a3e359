#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "sdk/ads/ad_script.h"

namespace sdk {

// One full-screen advert format (rewarded or interstitial) of the stand-in. A request is
// answered on a later tick, never inside Show, so a caller can store its callback after
// asking: first "shown", then after `ShowSeconds` the reward (when granted) and "closed";
// a request that is not filled answers "failed" instead.
class AdUnit {
 public:
  // `rewards`: whether a watched advert grants a reward (interstitials do not).
  AdUnit(std::string format, double showSeconds, bool available, bool rewards);

  const std::string& Format() const { return format_; }
  AdScript& Script() { return script_; }

  // Seconds an advert stays on screen before it ends by itself (kHold excepted).
  double ShowSeconds() const { return showSeconds_; }
  void SetShowSeconds(double seconds) { showSeconds_ = seconds < 0.0 ? 0.0 : seconds; }

  // Whether an advert is loaded and can be shown; listeners hear every change.
  bool Available() const { return available_; }
  void SetAvailable(bool available);

  bool Showing() const { return showing_.has_value(); }
  std::string_view ShowingPlacement() const;

  void Show(std::string_view placement, double now);
  // Ends the advert on screen (a kHold one, or any other early): granted or not.
  void Finish(bool granted, double now);
  // Delivers whatever is due at `now`.
  void Tick(double now);

  engine::Subscription OnAvailabilityChanged(std::function<void(bool)> listener) {
    return availability_.Subscribe(std::move(listener));
  }
  engine::Subscription OnShown(std::function<void(const std::string&)> listener) {
    return shown_.Subscribe(std::move(listener));
  }
  engine::Subscription OnRewarded(std::function<void(const std::string&)> listener) {
    return rewarded_.Subscribe(std::move(listener));
  }
  engine::Subscription OnClosed(std::function<void(const std::string&)> listener) {
    return closed_.Subscribe(std::move(listener));
  }
  // Placement and reason.
  engine::Subscription OnFailed(
      std::function<void(const std::string&, const std::string&)> listener) {
    return failed_.Subscribe(std::move(listener));
  }

 private:
  struct OnScreen {
    std::string placement;
    AdOutcome outcome;
    double endsAt;
    bool shownSent = false;
  };
  struct Failure {
    std::string placement;
    std::string reason;
  };

  std::string format_;
  double showSeconds_;
  bool available_;
  bool rewards_;
  AdScript script_;
  std::optional<OnScreen> showing_;
  std::vector<Failure> failures_;
  engine::ListenerList<bool> availability_{"Advert availability listener raised an exception:"};
  engine::ListenerList<const std::string&> shown_{"Advert shown listener raised an exception:"};
  engine::ListenerList<const std::string&> rewarded_{"Advert reward listener raised an exception:"};
  engine::ListenerList<const std::string&> closed_{"Advert closed listener raised an exception:"};
  engine::ListenerList<const std::string&, const std::string&> failed_{
      "Advert failure listener raised an exception:"};
};

}  // namespace sdk
