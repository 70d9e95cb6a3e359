/*
 * Runs one advert at a time as a small state machine driven by Tick. Show and Finish merely record
 * what should happen, and Tick tells the listeners about it: first queued failures, then "shown",
 * then the reward and "closed" once the end time is reached. Times passed in must come from one
 * clock.
 */
#include "sdk/ads/ad_unit.h"

#include <utility>

namespace sdk {

namespace {
// The frame clock sums float steps: a deadline met to within a microsecond is met.
constexpr double kClockTolerance = 1e-6;
}  // namespace

AdUnit::AdUnit(std::string format, double showSeconds, bool available, bool rewards)
    : format_(std::move(format)),
      showSeconds_(showSeconds),
      available_(available),
      rewards_(rewards) {}

void AdUnit::SetAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  availability_.Dispatch(available);
}

std::string_view AdUnit::ShowingPlacement() const {
  return showing_ ? std::string_view(showing_->placement) : std::string_view();
}

void AdUnit::Show(std::string_view placement, double now) {
  // A refused request takes no outcome from the script, so the queue stays in step with the
  // adverts that really start.
  if (showing_) {
    failures_.push_back({std::string(placement), "an advert is already showing"});
    return;
  }
  const AdOutcome outcome = script_.Next();
  if (outcome == AdOutcome::kNeverFilled) {
    failures_.push_back({std::string(placement), "no fill"});
    return;
  }
  showing_ = OnScreen{std::string(placement), outcome, now + showSeconds_};
}

void AdUnit::Finish(bool granted, double now) {
  if (!showing_) return;
  showing_->outcome = granted ? AdOutcome::kGrantThenClose : AdOutcome::kCloseWithoutGrant;
  // The next Tick ends it, still sending "shown" first if that has not gone out yet.
  showing_->endsAt = now;
}

void AdUnit::Tick(double now) {
  // Listeners may ask for another advert: take what is due before telling them.
  if (!failures_.empty()) {
    const std::vector<Failure> failures = std::exchange(failures_, {});
    for (const Failure& f : failures) failed_.Dispatch(f.placement, f.reason);
  }
  if (!showing_) return;
  if (!showing_->shownSent) {
    showing_->shownSent = true;
    // Copied because a listener that ticks the unit again can end the advert and destroy the
    // original string.
    const std::string placement = showing_->placement;
    shown_.Dispatch(placement);
    if (!showing_) return;
  }
  // An advert due at 5.0 ends at 4.9999995, since adding the tolerance gives 5.0000005.
  if (showing_->outcome == AdOutcome::kHold || now + kClockTolerance < showing_->endsAt) return;
  const OnScreen ended = std::move(*showing_);
  // Cleared before the listeners run, so one of them can start the next advert from its callback.
  showing_.reset();
  if (rewards_ && ended.outcome == AdOutcome::kGrantThenClose) rewarded_.Dispatch(ended.placement);
  closed_.Dispatch(ended.placement);
}

}  // namespace sdk
