#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/remote/dvr.h"

namespace core::remote {

// Names one remote value in configuration ("BannerDelay"). The lookup is cached once it
// found something; a name that finds nothing is looked up again at the next use.
template <class T>
class DvrReference {
 public:
  // Configuration: the name of a DVR value.
  std::string name;

  // The named value, or nothing when no value of type T has that name.
  sdk::RemoteValue<T>* Observable() {
    // A value belongs to the configuration it came from: when the locator holds another
    // one (or it died), the lookup is made again.
    engine::Handle<sdk::RemoteConfig> current = DVR::ConfigHandle();
    if (observable_ == nullptr || !config_.Alive() || !(current == config_)) {
      config_ = current;
      observable_ = config_.Alive() ? GetData(name) : nullptr;
    }
    return observable_;
  }

  // The value's current state. A name that matches nothing is a content fault: it raises
  // an error with the name, which the caller's lifecycle step reports.
  T Value() {
    if (sdk::RemoteValue<T>* value = Observable()) return value->value();
    throw std::runtime_error("DvrReference \"" + name + "\" names no remote value of its type");
  }

  static sdk::RemoteValue<T>* GetData(std::string_view key) {
    for (const DVR::Property& property : DVR::Properties()) {
      if (property.name != key) continue;
      if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
        using Getter = sdk::RemoteValue<T>& (*)();
        if (const Getter* get = std::get_if<Getter>(&property.get)) return &(*get)();
      }
      return nullptr;
    }
    return nullptr;
  }

 private:
  engine::Handle<sdk::RemoteConfig> config_;
  sdk::RemoteValue<T>* observable_ = nullptr;
};

using DvrReferenceBool = DvrReference<bool>;
using DvrReferenceInt = DvrReference<int>;
using DvrReferenceDouble = DvrReference<double>;

}  // namespace core::remote
