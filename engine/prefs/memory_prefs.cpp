/*
 * Stores preferences in a sorted map in memory, with nothing written to disk. Reads go through
 * Find and then check the stored kind, and the setters all go through Put, which also counts them.
 */
#include "engine/prefs/memory_prefs.h"

namespace engine {

// The pointer refers into the map, so it holds only until that key is deleted.
const PrefValue* MemoryPrefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int MemoryPrefs::GetInt(std::string_view key, int def) const {
  const PrefValue* v = Find(key);
  // Kinds are not converted: a stored float 2.0 read as an int yields the default.
  const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
  return i != nullptr ? *i : def;
}

float MemoryPrefs::GetFloat(std::string_view key, float def) const {
  const PrefValue* v = Find(key);
  const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
  return f != nullptr ? *f : def;
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view def) const {
  const PrefValue* v = Find(key);
  const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
  return s != nullptr ? *s : std::string(def);
}

std::optional<PrefValue> MemoryPrefs::GetValue(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v != nullptr ? std::optional<PrefValue>(*v) : std::nullopt;
}

bool MemoryPrefs::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void MemoryPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::Put(std::string_view key, PrefValue value) {
  // Counts each call, even when the value is unchanged; deletions are not counted.
  ++writes_;
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::vector<PrefEntry> MemoryPrefs::Entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  // The map iterates in key order, which gives the ordering Entries promises.
  for (const auto& [key, value] : values_) out.push_back(PrefEntry{key, value});
  return out;
}

}  // namespace engine
