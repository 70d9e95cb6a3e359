#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"

namespace modules::analytics_trackers {

// Reports a level's start once per device, the first time it is reached (and the level
// before it completed at the same moment).
class LevelTracker : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kMaxLevelKey = "__MaxLevel";

  // Configuration: the number of this level.
  int curLevel = 0;

  core::mvvm::ObservableData<int> Level{0};

 protected:
  void OnStart() override;
};

}  // namespace modules::analytics_trackers
