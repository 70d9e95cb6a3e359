#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/mvvm/observable_data.h"
#include "engine/json/json_limits.h"
#include "engine/objects/tracked.h"
#include "engine/prefs/prefs.h"

namespace core::mvvm {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

// Booleans, 32-bit integers, floats and texts are stored natively, the rest as JSON.
template <class T>
inline constexpr bool kNativePref = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                                    std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// An empty optional is JSON null, a full one the JSON of what it holds.
template <class T>
nlohmann::json ToPrefJson(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value.has_value() ? ToPrefJson(*value) : nlohmann::json(nullptr);
  } else {
    return nlohmann::json(value);
  }
}
template <class T>
T FromPrefJson(const nlohmann::json& json) {
  if constexpr (IsOptional<T>::value) {
    if (json.is_null()) return T();
    return T(FromPrefJson<typename T::value_type>(json));
  } else {
    return json.get<T>();
  }
}

// Keeps a stored value that cannot be read under key + ".damaged" and says so.
void KeepDamagedPref(engine::Prefs& prefs, std::string_view key, const engine::PrefValue& stored,
                     std::string_view reason);
std::string PrefWriterTag(std::string_view key);
void WarnPrefStoreGone(std::string_view key);
std::string_view PrefKindName(const engine::PrefValue& value);

template <class T>
T ReadPref(engine::Prefs& prefs, std::string_view key, T def) {
  const std::optional<engine::PrefValue> stored = prefs.GetValue(key);
  if (!stored.has_value()) return def;
  if constexpr (std::is_same_v<T, bool>) {
    if (const int* i = std::get_if<int>(&*stored)) return *i > 0;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    if (const int* i = std::get_if<int>(&*stored)) return *i;
  } else if constexpr (std::is_same_v<T, float>) {
    if (const float* f = std::get_if<float>(&*stored)) return *f;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (const std::string* s = std::get_if<std::string>(&*stored)) return *s;
  } else {
    if (const std::string* s = std::get_if<std::string>(&*stored)) {
      if (const auto problem = engine::JsonLimitProblem(*s)) {
        KeepDamagedPref(prefs, key, *stored, *problem);
        return def;
      }
      try {
        return FromPrefJson<T>(nlohmann::json::parse(*s));
      } catch (const std::exception& e) {
        KeepDamagedPref(prefs, key, *stored, e.what());
        return def;
      }
    }
  }
  KeepDamagedPref(prefs, key, *stored,
                  std::string("stored as ") + std::string(PrefKindName(*stored)));
  return def;
}

template <class T>
void WritePref(engine::Prefs& prefs, std::string_view key, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    prefs.SetInt(key, value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    prefs.SetInt(key, value);
  } else if constexpr (std::is_same_v<T, float>) {
    prefs.SetFloat(key, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    prefs.SetString(key, value);
  } else {
    prefs.SetString(key, ToPrefJson(value).dump());
  }
}

}  // namespace detail

// Connections between observables and stored preferences: a connected value is loaded
// once and every later change is written back at once (never flushed here; the store
// decides when its changes reach the disk).
class ObservableUtils {
 public:
  // Loads `key` into `value` (or `def` when there is none) and attaches a writer, which
  // stores the value at once, so the key exists after the call.
  //
  // Booleans are stored as integer 1/0, 32-bit integers, floats and texts as themselves,
  // anything else as its JSON text (nlohmann to_json/from_json; an empty optional is
  // "null"). A stored value that cannot be read as T (bad JSON, another kind) is kept
  // under key + ".damaged", a warning names the key, and `def` is used.
  //
  // Ownership: the writer is a listener of `value` and lives exactly as long as it (or
  // until DisconnectPref); connecting the same key again replaces it. It holds a handle
  // to `prefs`, not the store itself: once the store is destroyed, changes are no longer
  // written (each one is reported as a warning).
  template <class T>
  static void ConnectPref(engine::Prefs& prefs, ObservableData<T>& value, std::string key, T def) {
    value.SetValue(detail::ReadPref<T>(prefs, key, std::move(def)));
    ObservableData<T>* self = &value;
    value.AddListener(Listener<const T&>::Tagged(
        self, detail::PrefWriterTag(key),
        [store = engine::Handle<engine::Prefs>(prefs), key, self](const T&) {
          engine::Prefs* target = store.Get();
          if (target == nullptr) {
            detail::WarnPrefStoreGone(key);
            return;
          }
          // The current value, not the notified one: a change made earlier in the same
          // pass already holds the newer value.
          detail::WritePref(*target, key, self->Value());
        }));
  }

  // Brings a value just loaded from `key` inside `min` .. `max`: one outside is kept under
  // key + ".damaged", a warning names the key and the range, and the nearest end is used
  // (and stored, through the value's writer). Returns whether the value was in range.
  static bool ClampLoadedPref(engine::Prefs& prefs, ObservableData<int>& value,
                              std::string_view key, int min, int max);

  // Stops writing `value` to `key`. The stored value stays.
  template <class T>
  static void DisconnectPref(ObservableData<T>& value, std::string_view key) {
    value.RemoveListener(
        Listener<const T&>::Tagged(&value, detail::PrefWriterTag(key), [](const T&) {}));
  }
};

}  // namespace core::mvvm
