/*
 * Follows the level of a quest node and sends one game-end event, guarded by a flag tied to the
 * stored preferences.
 */
#include "modules/analytics_trackers/game_end_tracker.h"

#include "core/analytics/service_kel_analytics.h"
#include "core/mvvm/observable_utils.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace modules::analytics_trackers {

void GameEndTracker::OnCreate() {
  // Connected before the node is followed, so that OnStep tests the stored flag and not the
  // default.
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), Done, kGameDoneKey, false);
  progression::ProgressionNode* node = nodeQuestQueue.Get();
  if (node == nullptr) {
    engine::Log::Warning("GameEndTracker has no quest step node", Owner().Path());
    return;
  }
  step_ = node->Level().Subscribe([this](const int& level) { OnStep(level); });
}

void GameEndTracker::OnDestroy() {
  step_.Reset();
}

void GameEndTracker::OnStep(int level) {
  // Levels beyond the step count too, so a jump from 4 to 6 still ends a game whose step is 5.
  if (level < gameEndStep || Done.Value()) return;
  Done.SetValue(true);
  if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
    analytics->Send(core::analytics::EventGameEnd());
  }
}

}  // namespace modules::analytics_trackers
