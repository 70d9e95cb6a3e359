#pragma once

#include <string>

#include "core/mvvm/observable_data.h"
#include "core/mvvm/observable_utils.h"
#include "core/utils/scriptable_object_with_guid.h"

namespace core::mvvm::bindings::sounds {

// A persistent player setting (sound, music, vibration) kept in a configuration asset and
// stored under "Setting" + guid from the moment the asset is loaded.
template <class T>
class ScriptableSetting : public utils::ScriptableObjectWithGuid {
 public:
  // Configuration: the value on a first start.
  T initialValue{};

  ObservableData<T>& Observable() { return observable_; }
  const ObservableData<T>& Observable() const { return observable_; }

  std::string PrefKey() const { return "Setting" + Guid(); }

  void OnLoaded(engine::AssetContext& context) override {
    ObservableUtils::ConnectPref(context.prefs, observable_, PrefKey(), initialValue);
  }

 private:
  ObservableData<T> observable_{T{}};
};

using ScriptableBool = ScriptableSetting<bool>;

}  // namespace core::mvvm::bindings::sounds
