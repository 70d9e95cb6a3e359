#pragma once

#include <string>

#include "core/mvvm/a_binding.h"
#include "engine/async/task.h"
#include "engine/objects/subscription.h"
#include "modules/looting/loot/i_looter.h"
#include "modules/looting/loot/signal_loot.h"

namespace modules::looting {

// The bubble over the looter that counts up what was just picked up (before the income
// factor). It stays up while counting and `timeout` seconds after; the next pick-up after
// it hides counts from 0 again.
class ComponentLootBubble : public core::mvvm::ComponentBehaviour<ILooter> {
 public:
  static constexpr double kShowDelaySeconds = 0.8;

  // Configuration.
  float timeout = 1.0f;

  float TimerValue = 0.0f;
  float Amount = 0.0f;
  std::string IconLabel;
  float VisualAmount = 0.0f;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Task<> ShowLater(SignalLoot signal);

  engine::Subscription channel_;
  std::string label_;  // kept: the count goes up every frame while money comes in
};

}  // namespace modules::looting
