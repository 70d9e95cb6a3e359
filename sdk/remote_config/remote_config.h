#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "sdk/remote_config/remote_value.h"

namespace sdk {

// Stand-in for the publisher's remote configuration: values by key in integer, boolean
// and floating-point collections, created with the caller's default and overridden by the
// fetched values. Fetching here means applying a JSON object (from `--remote FILE`).
class RemoteConfig : public engine::Tracked {
 public:
  RemoteValue<int>& GetInt(std::string_view key, int def);
  RemoteValue<bool>& GetBool(std::string_view key, bool def);
  RemoteValue<double>& GetDouble(std::string_view key, double def);

  // Applies fetched values: an object of key to number or boolean. Values of a kind that
  // does not fit the key's collection are skipped with a warning. Marks the configuration
  // loaded and tells the listeners, once.
  void ApplyFetched(const nlohmann::json& values);
  // Reads the fetched values from a JSON file; false with `error` set when it cannot.
  bool ApplyFile(const std::string& path, std::string& error);
  // The configuration came back without values (no file): defaults stay, loaded is set.
  void MarkLoaded();

  bool Loaded() const { return loaded_; }
  // Every value fetched so far, key to value.
  const nlohmann::json& Fetched() const { return fetched_; }
  // Called when the configuration is loaded; at once when it already is.
  engine::Subscription OnLoaded(std::function<void()> listener);

  // Every call made to the stand-in, for tests: "getInt I_BANNER_DELAY" and the like.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  template <class T>
  using Collection = std::map<std::string, std::unique_ptr<RemoteValue<T>>, std::less<>>;
  template <class T>
  RemoteValue<T>& GetOrCreate(Collection<T>& collection, std::string_view key, T def,
                              const char* call);
  void ApplyOne(const std::string& key, const nlohmann::json& value);
  void NotifyLoaded();

  Collection<int> ints_;
  Collection<bool> bools_;
  Collection<double> doubles_;
  nlohmann::json fetched_ = nlohmann::json::object();
  bool loaded_ = false;
  engine::ListenerList<> loadedListeners_{"RemoteConfig loaded listener raised an exception:"};
  std::vector<std::string> calls_;
};

}  // namespace sdk
