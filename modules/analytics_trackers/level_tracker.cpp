/*
 * Compares this level's number with the highest one stored and reports only a new maximum: with 2
 * stored, level 3 is saved and sent, while replaying level 2 sends nothing.
 */
#include "modules/analytics_trackers/level_tracker.h"

#include "core/analytics/service_kel_analytics.h"
#include "core/mvvm/observable_utils.h"
#include "engine/world/world.h"

namespace modules::analytics_trackers {

void LevelTracker::OnStart() {
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), Level, kMaxLevelKey, 0);
  if (Level.Value() >= curLevel) return;
  Level.SetValue(curLevel);
  if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
    analytics->Send(core::analytics::EventLevelTracker(curLevel));
  }
}

}  // namespace modules::analytics_trackers
