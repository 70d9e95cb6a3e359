#pragma once

#include <map>

#include "engine/prefs/prefs.h"

namespace engine {

// Preferences that live only as long as the object: tests and throw-away runs.
class MemoryPrefs : public Prefs {
 public:
  int GetInt(std::string_view key, int def) const override;
  float GetFloat(std::string_view key, float def) const override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, std::string(value));
  }
  bool HasKey(std::string_view key) const override;
  std::optional<PrefValue> GetValue(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }
  void Flush() override {}
  std::vector<PrefEntry> Entries() const override;

  // How many times a value was set (tests check that unchanged values are not rewritten).
  int WriteCount() const { return writes_; }

 protected:
  void Put(std::string_view key, PrefValue value);
  const PrefValue* Find(std::string_view key) const;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  int writes_ = 0;
};

}  // namespace engine
