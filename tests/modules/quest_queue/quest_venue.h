/*
 * Builds a world from a fixture folder for quest tests: the base gets a callback that registers
 * the types of seven modules, a recorder is added to the world's services object, and Run steps
 * that world in sixtieths of a second.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/objects/game_object.h"
#include "engine/world/world.h"
#include "modules/boosters/boosters_types.h"
#include "modules/camera/camera_types.h"
#include "modules/looting/looting_types.h"
#include "modules/progression/progression_types.h"
#include "modules/quest_queue/quest_queue_types.h"
#include "modules/stacking/stacking_types.h"
#include "modules/triggers/triggers_types.h"
#include "tests/modules/fixture_venue.h"
#include "tests/modules/quest_queue/quest_event_recorder.h"
#include "tests/support/content_errors.h"

namespace modules::quest_queue::testing {

// A quest fixture played on the virtual clock; `prefs` outlives it, so a second venue
// over the same prefs is a restart.
class QuestVenue : public modules::testing::FixtureVenue {
 public:
  QuestVenue(engine::Prefs& prefs, const std::string& folder)
      : FixtureVenue(prefs, folder, [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          triggers::RegisterTypes(types);
          camera::RegisterTypes(types);
          stacking::RegisterTypes(types);
          looting::RegisterTypes(types);
          RegisterTypes(types);
        }) {
    // A fixture without a Services object leaves `recorder` null, so a test over such a folder
    // must not use it.
    if (engine::GameObject* services = world->Find("Services")) {
      recorder = &services->AddComponent<QuestEventRecorder>();
    }
  }

  std::vector<std::string> ErrorLines() const { return test_support::ErrorLines(*library); }

  void Run(float seconds) {
    // Half a frame is added so that the cast rounds to the nearest count: 0.99 s gives 59.4 + 0.5,
    // cut to 59.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world->Frame(1.0f / 60.0f);
  }

  QuestEventRecorder* recorder = nullptr;
};

}  // namespace modules::quest_queue::testing
