/*
 * Samples the booster's running state each frame into an observable, whose listener turns it into
 * a signal with the launch count. Listening lasts from enabling to disabling, and the two calls
 * must name the same method for the removal to match.
 */
#include "modules/boosters/service_booster_state_tracker.h"

namespace modules::boosters {

bool ServiceBoosterStateTracker::BoosterActive() const {
  const BoosterDefinition* definition = booster.Get();
  return definition != nullptr && definition->Active();
}

void ServiceBoosterStateTracker::OnEnable() {
  // Settle the status first, so the signal sent on enabling tells the truth.
  BoosterStatus.SetValue(BoosterActive());
  BoosterStatus.AddListener(this, &ServiceBoosterStateTracker::OnStatus);
}

void ServiceBoosterStateTracker::OnDisable() {
  BoosterStatus.RemoveListener(this, &ServiceBoosterStateTracker::OnStatus);
}

void ServiceBoosterStateTracker::OnUpdate() {
  BoosterStatus.SetValue(BoosterActive());
}

void ServiceBoosterStateTracker::OnStatus(const bool& status) {
  const BoosterDefinition* definition = booster.Get();
  // A missing definition reports zero launches.
  BoosterStatusChanged.Emit(
      BoosterStateTrackerPayload(status, definition != nullptr ? definition->LaunchAmount() : 0));
}

}  // namespace modules::boosters
