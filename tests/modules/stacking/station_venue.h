#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/world/world.h"
#include "modules/boosters/boosters_types.h"
#include "modules/looting/looting_types.h"
#include "modules/progression/progression_types.h"
#include "modules/stacking/stacking_types.h"
#include "modules/triggers/triggers_types.h"
#include "tests/modules/fixture_venue.h"
#include "tests/support/content_errors.h"

namespace modules::stacking::testing {

// A content fixture of stations (sources, converters, mergers, cars, buyers, money piles)
// with a carrier named "Player" that the test moves from station to station.
class StationVenue : public modules::testing::VenuePrefs, public modules::testing::FixtureVenue {
 public:
  explicit StationVenue(const std::string& folder)
      : FixtureVenue(prefs, folder, [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          triggers::RegisterTypes(types);
          RegisterTypes(types);
          looting::RegisterTypes(types);
        }) {}

  std::vector<std::string> ErrorLines() const { return test_support::ErrorLines(*library); }

  // Puts the carrier at `at` and runs the frame loop for `seconds`.
  void StandAt(const engine::Vec3& at, float seconds) {
    world->Find("Player")->Tf().SetPosition(at);
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world->Frame(1.0f / 60.0f);
  }
};

}  // namespace modules::stacking::testing
