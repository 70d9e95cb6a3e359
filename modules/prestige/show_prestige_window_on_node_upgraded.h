#pragma once

#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"

namespace modules::prestige {

// Opens the prestige window whenever any venue's prestige is raised, with what the raise
// brings the venue being played.
class ShowPrestigeWindowOnNodeUpgraded : public core::mvvm::KelBehaviour {
 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  // Listens to the prestige node of every venue on the map.
  void Follow();
  void OnUpgraded();

  bool started_ = false;
  std::vector<engine::Subscription> nodes_;
};

}  // namespace modules::prestige
