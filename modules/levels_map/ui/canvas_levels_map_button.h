#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map::ui {

// Shows the object it sits on once its node is unlocked and at `_requiredLevel` or above.
class CanvasLevelsMapButton : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> _node;
  int _requiredLevel = 1;

  core::mvvm::ObservableData<int>* NodeLevel() const;

 protected:
  void OnStart() override;
  void OnDestroy() override { level_.Reset(); }

 private:
  engine::Subscription level_;
};

}  // namespace modules::levels_map::ui
