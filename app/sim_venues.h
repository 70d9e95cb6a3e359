#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace bistro::app {

// One stay in a venue during a run: from its load to the next load.
struct VenueVisit {
  int venue = 0;
  // Game time when its scene had loaded, as in the timeline.
  double enteredAt = 0.0;
  int buildIndex = 0;
  std::int64_t customersSpawned = 0;
  std::int64_t customersServed = 0;
  int upgradesBought = 0;

  nlohmann::json ToJson() const;
};

// The venues a run went through. A venue's customer counts die with its scene, so they are
// read after every frame in which its scene is still the loaded one, and kept.
class VenueLog {
 public:
  struct Customers {
    std::int64_t spawned = 0;
    std::int64_t served = 0;
  };

  // The venue's scene has just loaded; `upgrades` is the run's count of steps bought so far.
  void Enter(int venue, int buildIndex, double now, int upgrades);
  // After a frame: the loaded scene, the live customer counts and the run's steps bought.
  void Frame(int loadedScene, Customers live, int upgrades);

  const std::vector<VenueVisit>& Visits() const { return visits_; }
  // The customers of every visit.
  Customers Total() const;

 private:
  std::vector<VenueVisit> visits_;
  int upgradesAtEntry_ = 0;
};

}  // namespace bistro::app
