#pragma once

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "engine/objects/tracked.h"

namespace core::mvvm::bindings::sounds {

// Shows one boolean setting to the settings screen: its toggles bind `Value`.
class ModelBoolSettingToggle : public AViewModel {
 public:
  // Configuration.
  engine::Handle<ScriptableBool> setting;

  // The bound setting's observable; nothing while the setting is absent.
  ObservableData<bool>* Value() { return setting.Alive() ? &setting->Observable() : nullptr; }

  static const PropertyTable& Table() {
    static const PropertyTable table =
        PropertyTable(&AViewModel::Table())
            .AddGetter<ModelBoolSettingToggle, ObservableData<bool>>(
                "Value", [](ModelBoolSettingToggle& vm) { return vm.Value(); });
    return table;
  }
  const PropertyTable& Properties() const override { return Table(); }
};

}  // namespace core::mvvm::bindings::sounds
