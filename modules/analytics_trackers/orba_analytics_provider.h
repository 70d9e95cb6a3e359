#pragma once

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/analytics_event.h"

namespace sdk {
class AnalyticsTransport;
}

namespace modules::analytics_trackers {

// The game's one analytics provider: each event record becomes a call of the publisher
// SDK's analytics. Most become a design event whose colon-separated name carries the
// data; currency moves become resource flows; level progress and the end of the game map
// onto the SDK's level and game-end events.
class OrbaAnalyticsProvider : public core::analytics::AAnalyticsProvider {
 public:
  void Send(const core::analytics::AnalyticsEvent& payload) override;

  // The level index being played, from the scene manager (0 without one).
  static int Scene();

 private:
  static void Deliver(sdk::AnalyticsTransport& sdk, const core::analytics::AnalyticsEvent& payload);
};

}  // namespace modules::analytics_trackers
