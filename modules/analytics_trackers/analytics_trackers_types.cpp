/*
 * Makes the analytics provider and the two trackers creatable from content, with the fields that
 * tell each tracker what to report.
 */
#include "modules/analytics_trackers/analytics_trackers_types.h"

#include "core/analytics/a_analytics_provider.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/analytics_trackers/game_end_tracker.h"
#include "modules/analytics_trackers/level_tracker.h"
#include "modules/analytics_trackers/orba_analytics_provider.h"

namespace modules::analytics_trackers {

void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Component<OrbaAnalyticsProvider>("OrbaAnalyticsProvider")
      .Base<core::analytics::AAnalyticsProvider>();
  // The tracker compares curLevel with a stored maximum that starts at 0, so the check keeps
  // negative numbers out.
  registry.Component<LevelTracker>("LevelTracker")
      .Field("curLevel", &LevelTracker::curLevel, engine::checks::NotNegative<int>());
  // Without nodeQuestQueue the tracker only logs a warning and follows nothing.
  registry.Component<GameEndTracker>("GameEndTracker")
      .Field("nodeQuestQueue", &GameEndTracker::nodeQuestQueue)
      .Field("gameEndStep", &GameEndTracker::gameEndStep);
}

}  // namespace modules::analytics_trackers
