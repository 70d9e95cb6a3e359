#pragma once

#include <chrono>
#include <string>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/rechargeable_actions/rechargeable_action_definition.h"

namespace modules::rechargeable_actions {

// Counts an action's recharge down: from the stored time of its last use at every load,
// then with game time while the scene runs; a use starts the countdown again and stores
// the moment.
class RechargeableActionHandler : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kKeyPrefix = "action_time_";

  // Configuration.
  float _cooldownInSeconds = 86399.0f;  // a second short of a day
  float _tickCooldown = 1.0f;
  engine::Handle<RechargeableActionDefinition> _definition;

  RechargeableActionDefinition* Definition() const { return _definition.Get(); }
  // The stored key: the prefix and the guid of the action's node.
  std::string Key() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using TimePoint = std::chrono::system_clock::time_point;

  void Load();
  void OnPerformed();
  // The stored last use; a text that is no date is kept aside and counts as never used.
  TimePoint ReadLastUse(TimePoint never) const;

  void SetRemaining(double seconds);

  TimePoint _lastClickTime{};
  float _timer = 0.0f;
  // The time left counted in double: a float near a day's worth of seconds steps by 1/128 s
  // and would lose a sixteenth of every frame.
  double remaining_ = 0.0;
  engine::Subscription performed_;
};

}  // namespace modules::rechargeable_actions
