#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/haptic/haptic_pattern.h"
#include "core/haptic/taptic.h"
#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"

namespace core::haptic {

// The one way to vibrate: drops requests while vibration is switched off in the settings
// and those that come within 30 ms of real time of the last one that passed (dropped,
// not queued), and plays the rest on the device.
class ServiceKelHaptic : public mvvm::KelBehaviour {
 public:
  static constexpr double kMinInterval = 0.03;

  static dependency_management::SingleContainer<ServiceKelHaptic>& Container() {
    return dependency_management::KelLocator::Single<ServiceKelHaptic>();
  }

  // Configuration: the player's vibration setting (on when absent).
  engine::Handle<mvvm::bindings::sounds::ScriptableBool> hapticEnabled;

  void Light();
  void Medium();
  void Heavy();
  void Selection();
  void Success();
  void Warning();
  void Failure();
  // The operation the pattern names; std::out_of_range naming "pattern" for a value
  // outside the enumeration.
  void Pattern(HapticPattern pattern);

  // Whether a request may vibrate now; when it may, the next one waits 30 ms.
  bool Ready();
  // The real time before which requests are dropped.
  double ReadyTime() const { return ready_; }

  Taptic& Device() { return taptic_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  using Operation = void (Taptic::*)(sdk::Vibrator&) const;
  void Play(Operation operation);

  double ready_ = 0.0;
  Taptic taptic_;
};

}  // namespace core::haptic
