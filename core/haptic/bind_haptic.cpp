/*
 * Passes each command's pattern to the haptic service, and does nothing when none resolves.
 */
#include "core/haptic/bind_haptic.h"

#include "core/haptic/service_kel_haptic.h"

namespace core::haptic {

void BindHaptic::OnCommand() {
  if (ServiceKelHaptic* haptic = ServiceKelHaptic::Container().Resolve(true).Get()) {
    haptic->Pattern(pattern);
  }
}

}  // namespace core::haptic
