#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/triggers/signal_trigger.h"

namespace modules::progression {

// The "locked" bubble over a building that cannot be bought yet: shown while the player
// stands in its area.
class ModelLockedTrigger : public ProgressionBuilding {
 public:
  core::mvvm::ObservableData<bool> BubbleVisible{false};
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelTrigger;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription trigger_;
};

}  // namespace modules::progression
