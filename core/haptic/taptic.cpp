/*
 * Maps each operation to the Android haptic type of the same meaning, and does nothing while
 * tapticOn is false. The switch is read on every call, so a change takes effect with the next one.
 */
#include "core/haptic/taptic.h"

#include "core/haptic/android_taptic.h"

namespace core::haptic {

namespace {
using Type = AndroidTaptic::HapticTypes;
}  // namespace

void Taptic::Light(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::LightImpact);
}
void Taptic::Medium(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::MediumImpact);
}
void Taptic::Heavy(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::HeavyImpact);
}
// Selection and LightImpact share a case in AndroidTaptic::Haptic, so this feels the same as
// Light.
void Taptic::Selection(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::Selection);
}
void Taptic::Success(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::Success);
}
void Taptic::Warning(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::Warning);
}
void Taptic::Failure(sdk::Vibrator& vibrator) const {
  if (tapticOn) AndroidTaptic::Haptic(vibrator, Type::Failure);
}

}  // namespace core::haptic
