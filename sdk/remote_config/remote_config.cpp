/*
 * Hands out typed remote values by key and updates them when a configuration arrives. A key can be
 * asked for before or after the fetch: existing values are updated in place, and fetched entries
 * are kept for keys requested later. A value of the wrong kind is logged and not applied. Loading
 * is announced once, after the values are in place, so listeners read the new ones.
 */
#include "sdk/remote_config/remote_config.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/json/json_limits.h"
#include "engine/log/log.h"

namespace sdk {

namespace {

// The fetched JSON value as T, when it is of a kind that fits.
std::optional<int> AsInt(const nlohmann::json& v) {
  // A JSON 3 is accepted but 3.0 is not, as the library stores the latter as floating point.
  if (v.is_number_integer()) return v.get<int>();
  return std::nullopt;
}
std::optional<bool> AsBool(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return std::nullopt;
}
std::optional<double> AsDouble(const nlohmann::json& v) {
  // Whole numbers count too, so a fetched 2 becomes 2.0.
  if (v.is_number()) return v.get<double>();
  return std::nullopt;
}

// Picks the conversion at compile time; any T other than int or bool is treated as a double.
template <class T>
std::optional<T> Convert(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, int>) {
    return AsInt(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return AsBool(v);
  } else {
    return AsDouble(v);
  }
}

}  // namespace

template <class T>
RemoteValue<T>& RemoteConfig::GetOrCreate(Collection<T>& collection, std::string_view key, T def,
                                          const char* call) {
  calls_.push_back(fmt::format("{} {}", call, key));
  // The first request fixes the default: asking for a key with 5 and later with 9 returns the same
  // value, and the 9 is ignored.
  if (auto it = collection.find(key); it != collection.end()) return *it->second;
  auto value = std::make_unique<RemoteValue<T>>(std::string(key), def);
  // The configuration may have arrived before this key was first asked for.
  if (auto fetched = fetched_.find(std::string(key)); fetched != fetched_.end()) {
    if (auto converted = Convert<T>(*fetched)) {
      value->Apply(*converted);
    } else {
      engine::Log::Warning(fmt::format("Remote value {} has the wrong kind; default kept", key));
    }
  }
  // The value is held through a unique_ptr, so the returned reference stays good as the collection
  // grows.
  return *collection.emplace(std::string(key), std::move(value)).first->second;
}

RemoteValue<int>& RemoteConfig::GetInt(std::string_view key, int def) {
  return GetOrCreate(ints_, key, def, "getInt");
}
RemoteValue<bool>& RemoteConfig::GetBool(std::string_view key, bool def) {
  return GetOrCreate(bools_, key, def, "getBool");
}
RemoteValue<double>& RemoteConfig::GetDouble(std::string_view key, double def) {
  return GetOrCreate(doubles_, key, def, "getDouble");
}

void RemoteConfig::ApplyOne(const std::string& key, const nlohmann::json& value) {
  // Each collection is tried separately because one key may have been requested as several types.
  // With a fetched 2.5, a double takes it while an int under the same key logs a warning.
  auto apply = [&](auto& collection) {
    auto it = collection.find(key);
    if (it == collection.end()) return;
    using T = std::decay_t<decltype(it->second->value())>;
    if (auto converted = Convert<T>(value)) {
      it->second->Apply(*converted);
    } else {
      engine::Log::Warning(fmt::format("Remote value {} has the wrong kind; default kept", key));
    }
  };
  apply(ints_);
  apply(bools_);
  apply(doubles_);
}

void RemoteConfig::ApplyFetched(const nlohmann::json& values) {
  calls_.push_back("fetch");
  if (!values.is_object()) {
    engine::Log::Warning("Remote configuration is not a JSON object; defaults kept");
  } else {
    for (const auto& [key, value] : values.items()) {
      // Stored even if nobody has asked for the key yet. A later fetch replaces the entries it
      // names and leaves the others.
      fetched_[key] = value;
      ApplyOne(key, value);
    }
  }
  // Reached for a malformed configuration as well, so code waiting for the load goes ahead with
  // the values it has.
  NotifyLoaded();
}

bool RemoteConfig::ApplyFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. Each failure in this method returns before
  // ApplyFetched, so no value changes and loading is not announced.
  if (!in) {
    error = fmt::format("{}: cannot be read", path);
    return false;
  }
  // The limits are checked on the raw text, before the parser spends any work on it.
  if (const auto problem = engine::JsonLimitProblem(text.view())) {
    error = fmt::format("{}: {}", path, *problem);
    return false;
  }
  // The false argument turns off exceptions: bad syntax gives a discarded value, tested next.
  nlohmann::json values = nlohmann::json::parse(text.view(), nullptr, false);
  if (values.is_discarded() || !values.is_object()) {
    error = fmt::format("{}: not a JSON object of remote values", path);
    return false;
  }
  ApplyFetched(values);
  return true;
}

void RemoteConfig::MarkLoaded() {
  // Recorded as a fetch although it brings no values; it releases the waiting listeners with the
  // current ones.
  calls_.push_back("fetch");
  NotifyLoaded();
}

void RemoteConfig::NotifyLoaded() {
  if (loaded_) return;
  // Set before the dispatch, so a listener calling OnLoaded from its callback runs at once, and a
  // nested load does not announce twice.
  loaded_ = true;
  loadedListeners_.Dispatch();
}

engine::Subscription RemoteConfig::OnLoaded(std::function<void()> listener) {
  if (loaded_) {
    listener();
    return {};
  }
  return loadedListeners_.Subscribe(std::move(listener));
}

}  // namespace sdk
