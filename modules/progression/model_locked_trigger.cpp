/*
 * Shows the bubble on an Enter signal and hides it on Exit; a signal in another state leaves it
 * unchanged. The handler captures `this`, so OnDestroy drops the subscription made in OnCreate.
 */
#include "modules/progression/model_locked_trigger.h"

namespace modules::progression {

const core::mvvm::PropertyTable& ModelLockedTrigger::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("BubbleVisible", &ModelLockedTrigger::BubbleVisible)
          .Add("ChannelTrigger", &ModelLockedTrigger::ChannelTrigger);
  return table;
}

void ModelLockedTrigger::OnCreate() {
  trigger_ = ChannelTrigger.Subscribe([this](const triggers::SignalTrigger& signal) {
    if (signal.State == triggers::TriggerState::Enter) BubbleVisible.SetValue(true);
    if (signal.State == triggers::TriggerState::Exit) BubbleVisible.SetValue(false);
  });
}

void ModelLockedTrigger::OnDestroy() {
  trigger_.Reset();
}

}  // namespace modules::progression
