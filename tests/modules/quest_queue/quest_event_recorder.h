/*
 * Stands in as an analytics provider and stores the completed quests in order of arrival; other
 * events are dropped.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/analytics_events.h"

namespace modules::quest_queue::testing {

// Keeps every completed quest the analytics service hands out.
class QuestEventRecorder : public core::analytics::AAnalyticsProvider {
 public:
  struct Heard {
    int scene;
    int step;
    std::string name;
    // Lets a test match whole entries, scene, step and name together, against an expected list.
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;

  void Send(const core::analytics::AnalyticsEvent& payload) override {
    if (const auto* e = std::get_if<core::analytics::EventQuestCompleted>(&payload)) {
      heard.push_back({e->Scene(), e->Step(), e->Name()});
    }
  }
};

}  // namespace modules::quest_queue::testing
