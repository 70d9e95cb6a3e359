#pragma once

#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "engine/objects/tracked.h"

namespace core::haptic {

using SoundSetting = engine::Handle<mvvm::bindings::sounds::ScriptableBool>;

// A sound switch that is not configured does not silence anything.
inline bool IsOn(const SoundSetting& setting) {
  return !setting.Alive() || setting->Observable().Value();
}

}  // namespace core::haptic
