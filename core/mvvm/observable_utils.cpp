#include "core/mvvm/observable_utils.h"

#include <variant>

#include "engine/log/log.h"

namespace core::mvvm::detail {

std::string_view PrefKindName(const engine::PrefValue& value) {
  if (std::holds_alternative<int>(value)) return "integer";
  if (std::holds_alternative<float>(value)) return "float";
  return "text";
}

void KeepDamagedPref(engine::Prefs& prefs, std::string_view key, const engine::PrefValue& stored,
                     std::string_view reason) {
  const std::string damagedKey = std::string(key) + ".damaged";
  prefs.SetValue(damagedKey, stored);
  engine::Log::Warning("Stored preference \"" + std::string(key) + "\" could not be read (" +
                       std::string(reason) + "); kept as \"" + damagedKey +
                       "\", the default is used");
}

std::string PrefWriterTag(std::string_view key) {
  return "pref:" + std::string(key);
}

void WarnPrefStoreGone(std::string_view key) {
  engine::Log::Warning("Preference \"" + std::string(key) +
                       "\" not stored: its preference store is gone");
}

}  // namespace core::mvvm::detail
