#pragma once

#include <optional>
#include <set>
#include <string>

#include "app/sim_report.h"
#include "engine/objects/subscription.h"
#include "engine/world/world.h"

namespace bistro::app {

// Watches the boot and load sequence after every frame and notes each named moment the
// first time it happens: "splashShown", "loaderLoaded", "prewarmStarted" and "ready";
// "venueLoaded" is noted at every load of a venue, travel included. A scene without a
// scene manager is ready once it has loaded.
class BootTimeline {
 public:
  BootTimeline(engine::World& world, std::vector<TimelineEntry>& timeline);

  // Called after each frame.
  void Observe(bool firstSceneLoaded);
  bool Ready() const { return ready_; }
  bool HasSceneManager() const { return managerSeen_; }
  // How many times a venue's scene has loaded.
  int VenueLoads() const { return venueLoads_; }

 private:
  void Mark(const std::string& name);
  void Note(const std::string& name, bool happened);

  engine::World& world_;
  std::vector<TimelineEntry>& timeline_;
  std::set<std::string> marked_;
  engine::Subscription prewarm_;
  bool prewarmHeard_ = false;
  bool managerSeen_ = false;
  bool ready_ = false;
  bool venueIn_ = false;
  int venueLoads_ = 0;
};

}  // namespace bistro::app
