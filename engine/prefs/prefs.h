#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/objects/tracked.h"

namespace engine {

// One stored value: integers, floats and texts are kept as they were set.
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

// Named values that survive restarts. Reading a key of another kind than asked for
// returns the default, as when the key is absent. Tracked, so that what writes into a
// store it does not own (a preference connection) can tell whether the store is gone.
class Prefs : public Tracked {
 public:
  virtual ~Prefs() = default;

  virtual int GetInt(std::string_view key, int def) const = 0;
  virtual float GetFloat(std::string_view key, float def) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Sets `key` to `value` in its own kind.
  void SetValue(std::string_view key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
      SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      SetFloat(key, *f);
    } else {
      SetString(key, std::get<std::string>(value));
    }
  }
  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value of `key` in whatever kind it was set, or nothing.
  virtual std::optional<PrefValue> GetValue(std::string_view key) const {
    for (PrefEntry& entry : Entries()) {
      if (entry.key == key) return std::move(entry.value);
    }
    return std::nullopt;
  }
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every change so far durable.
  virtual void Flush() = 0;
  // Called by the world at the end of every frame.
  virtual void EndFrame() { Flush(); }

  // Every stored value, ordered by key.
  virtual std::vector<PrefEntry> Entries() const = 0;
};

}  // namespace engine
