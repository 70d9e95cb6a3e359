/*
 * Does the untyped part of loading preferences: copying a bad value aside, wording the warnings
 * and tagging the writer. Unreadable values and out-of-range integers go through the same copy
 * step, so the original survives when a default or clamped value replaces it.
 */
#include "core/mvvm/observable_utils.h"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace core::mvvm {

namespace detail {

namespace {

std::string KeepAside(engine::Prefs& prefs, std::string_view key, const engine::PrefValue& stored) {
  std::string damagedKey = std::string(key) + ".damaged";
  prefs.SetValue(damagedKey, stored);
  return damagedKey;
}

}  // namespace

std::string_view PrefKindName(const engine::PrefValue& value) {
  if (std::holds_alternative<int>(value)) return "integer";
  if (std::holds_alternative<float>(value)) return "float";
  return "text";
}

void KeepDamagedPref(engine::Prefs& prefs, std::string_view key, const engine::PrefValue& stored,
                     std::string_view reason) {
  const std::string damagedKey = KeepAside(prefs, key, stored);
  engine::Log::Warning("Stored preference \"" + std::string(key) + "\" could not be read (" +
                       std::string(reason) + "); kept as \"" + damagedKey +
                       "\", the default is used");
}

// Built from the key alone, so DisconnectPref can rebuild the tag and reach the writer that
// ConnectPref attached.
std::string PrefWriterTag(std::string_view key) {
  return "pref:" + std::string(key);
}

void WarnPrefStoreGone(std::string_view key) {
  engine::Log::Warning("Preference \"" + std::string(key) +
                       "\" not stored: its preference store is gone");
}

}  // namespace detail

// Needs min <= max, as std::clamp does. With 0 to 10, a stored 14 is copied aside, 10 is set and
// false returned.
bool ObservableUtils::ClampLoadedPref(engine::Prefs& prefs, ObservableData<int>& value,
                                      std::string_view key, int min, int max) {
  const int stored = value.Value();
  const int used = std::clamp(stored, min, max);
  if (used == stored) return true;
  const std::string damagedKey = detail::KeepAside(prefs, key, engine::PrefValue(stored));
  engine::Log::Warning(fmt::format("Stored preference \"{}\" is {}, outside {} to {}; kept as "
                                   "\"{}\", {} is used",
                                   key, stored, min, max, damagedKey, used),
                       key);
  // Comes after the copy, because the attached writer overwrites the key here.
  value.SetValue(used);
  return false;
}

}  // namespace core::mvvm
