#pragma once

#include <fmt/format.h>

#include <string_view>
#include <typeindex>

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "core/mvvm/type_short_name.h"
#include "engine/log/log.h"

namespace core::mvvm {

// Base of all view models: publishes observables and commands by name so that bindings
// can find them. Each view model class with properties of its own declares its table:
//
//   static const PropertyTable& Table() {
//     static const PropertyTable table =
//         PropertyTable(&AViewModel::Table()).Add("Coins", &ModelHud::Coins);
//     return table;
//   }
//   const PropertyTable& Properties() const override { return Table(); }
//
// Observables are made in the constructor and never replaced, so a lookup can happen
// any time after the object exists.
class AViewModel : public KelBehaviour {
 public:
  static const PropertyTable& Table() {
    static const PropertyTable table;
    return table;
  }
  virtual const PropertyTable& Properties() const { return Table(); }

  // The observable named `key` when it holds exactly TData; nothing otherwise. A name
  // the class lacks is warned about; a property of another kind is not.
  template <class TData>
  ObservableData<TData>* GetData(std::string_view key) {
    return Lookup<ObservableData<TData>>(
        key, [] { return fmt::format("ObservableData<{}> ", TypeShortName<TData>()); });
  }

  ObservableCommand<>* GetCommand(std::string_view key) {
    return Lookup<ObservableCommand<>>(key, [] { return std::string("ObservableCommand "); });
  }

  template <class TPayload>
  ObservableCommand<TPayload>* GetCommand(std::string_view key) {
    return Lookup<ObservableCommand<TPayload>>(
        key, [] { return fmt::format("ObservableCommand<{}> ", TypeShortName<TPayload>()); });
  }

  // The view model's class name, as messages show it.
  std::string ClassName() const;

 private:
  template <class TObservable, class Describe>
  TObservable* Lookup(std::string_view key, Describe describe) {
    const PropertyTable::Entry* entry = Properties().Find(key);
    if (entry == nullptr) {
      WarnMissing(describe(), key);
      return nullptr;
    }
    if (entry->type != std::type_index(typeid(TObservable))) return nullptr;
    return static_cast<TObservable*>(entry->get(*this));
  }
  void WarnMissing(const std::string& kind, std::string_view key) const;
};

}  // namespace core::mvvm
