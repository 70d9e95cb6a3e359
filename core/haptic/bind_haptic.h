#pragma once

#include "core/haptic/haptic_pattern.h"
#include "core/mvvm/a_binding.h"

namespace core::haptic {

// Vibrates with `pattern` whenever the bound command fires.
class BindHaptic : public mvvm::ABindingCommand<> {
 public:
  // Configuration.
  HapticPattern pattern = HapticPattern::Light;

 protected:
  void OnCommand() override;
};

}  // namespace core::haptic
