/*
 * Funnels every haptic request through one gate. Pattern picks a named operation, which hands a
 * Taptic member pointer to Play; Play asks Ready, finds the device and runs the operation on its
 * vibrator. The time of the next allowed request is shared by all patterns, so a light tap can
 * hold back a heavy one.
 */
#include "core/haptic/service_kel_haptic.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/world/world.h"
#include "sdk/sdk.h"

namespace core::haptic {

namespace {
// The frame clock sums float steps: a request on the 30 ms mark is on it.
constexpr double kClockTolerance = 1e-6;
}  // namespace

void ServiceKelHaptic::OnCreate() {
  // Makes this instance the one that BindHaptic resolves; OnDestroy takes it out again.
  Container().Attach(engine::Handle<ServiceKelHaptic>(this));
}

void ServiceKelHaptic::OnDestroy() {
  Container().Detach(engine::Handle<ServiceKelHaptic>(this));
}

bool ServiceKelHaptic::Ready() {
  // Tested before the clock, so requests refused by the setting do not push the ready time on.
  if (hapticEnabled.Alive() && !hapticEnabled->Observable().Value()) return false;
  const double now = GetWorld().Time().realtimeSinceStartup;
  // After a request passes at 1.00 s the ready time is 1.03: one at 1.02 is dropped, one at
  // 1.0299995 passes thanks to the tolerance.
  if (now + kClockTolerance < ready_) return false;
  ready_ = now + kMinInterval;
  return true;
}

void ServiceKelHaptic::Play(Operation operation) {
  // A request that passes uses up the interval even if no device is found below.
  if (!Ready()) return;
  const engine::Handle<sdk::Sdk> device =
      dependency_management::KelLocator::Resolve<sdk::Sdk>(true);
  if (sdk::Sdk* found = device.Get()) (taptic_.*operation)(found->Vibration());
}

void ServiceKelHaptic::Light() {
  Play(&Taptic::Light);
}
void ServiceKelHaptic::Medium() {
  Play(&Taptic::Medium);
}
void ServiceKelHaptic::Heavy() {
  Play(&Taptic::Heavy);
}
void ServiceKelHaptic::Selection() {
  Play(&Taptic::Selection);
}
void ServiceKelHaptic::Success() {
  Play(&Taptic::Success);
}
void ServiceKelHaptic::Warning() {
  Play(&Taptic::Warning);
}
void ServiceKelHaptic::Failure() {
  Play(&Taptic::Failure);
}

void ServiceKelHaptic::Pattern(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Light:
      return Light();
    case HapticPattern::Medium:
      return Medium();
    case HapticPattern::Heavy:
      return Heavy();
    case HapticPattern::Selection:
      return Selection();
    case HapticPattern::Success:
      return Success();
    case HapticPattern::Warning:
      return Warning();
    case HapticPattern::Failure:
      return Failure();
  }
  // Reached only by a number cast to the enumeration that matches no case.
  throw std::out_of_range(
      fmt::format("Argument out of range: \"pattern\" ({} is not a haptic pattern)",
                  static_cast<std::int32_t>(pattern)));
}

}  // namespace core::haptic
