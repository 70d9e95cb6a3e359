/*
 * Keeps the list of venue stays of a run: Enter opens a stay, Frame overwrites the counts of the
 * newest one, and Total adds up the stays, so Frame does nothing until Enter has been called.
 */
#include "app/sim_venues.h"

namespace bistro::app {

nlohmann::json VenueVisit::ToJson() const {
  return {{"venue", venue},
          {"enteredAt", enteredAt},
          {"customersServed", customersServed},
          {"upgradesBought", upgradesBought}};
}

void VenueLog::Enter(int venue, int buildIndex, double now, int upgrades) {
  visits_.push_back(VenueVisit{venue, now, buildIndex, 0, 0, 0});
  upgradesAtEntry_ = upgrades;
}

void VenueLog::Frame(int loadedScene, Customers live, int upgrades) {
  if (visits_.empty()) return;
  VenueVisit& visit = visits_.back();
  // Steps bought on the way out (the purchase that leaves) still count for the venue left.
  visit.upgradesBought = upgrades - upgradesAtEntry_;
  // With another scene loaded, the counts last read for this stay are kept instead of being
  // replaced by the other scene's.
  if (loadedScene != visit.buildIndex) return;
  visit.customersSpawned = live.spawned;
  visit.customersServed = live.served;
}

VenueLog::Customers VenueLog::Total() const {
  Customers total;
  for (const VenueVisit& visit : visits_) {
    total.spawned += visit.customersSpawned;
    total.served += visit.customersServed;
  }
  return total;
}

}  // namespace bistro::app
