#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::analytics_trackers {

// Reports the end of the game once per device: when the quest queue's step node reaches
// `gameEndStep`.
class GameEndTracker : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kGameDoneKey = "__GameDone";

  // Configuration.
  engine::Handle<progression::ProgressionNode> nodeQuestQueue;
  int gameEndStep = 0;

  core::mvvm::ObservableData<bool> Done{false};

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnStep(int level);

  // The node is shared by every scene: the listener goes with this tracker.
  engine::Subscription step_;
};

}  // namespace modules::analytics_trackers
