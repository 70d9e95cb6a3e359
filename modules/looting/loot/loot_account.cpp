#include "modules/looting/loot/loot_account.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "core/mvvm/observable_utils.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace modules::looting {

namespace {

int Saturate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// An entry without a currency can be no cost and no reward; it is reported, not paid.
// Tests stay quiet (buttons ask every frame); moves say so.
const LootableDefinition* TypeOf(const LootEntry& entry, bool warn) {
  const LootableDefinition* type = entry.type.Get();
  if (warn && type == nullptr && entry.amount != 0) {
    engine::Log::Warning(fmt::format("Loot entry of {} has no lootable", entry.amount));
  }
  return type;
}

}  // namespace

LootAccount::LootAccount(std::string id, engine::Prefs& prefs)
    : id_(std::move(id)), prefs_(&prefs) {}

std::string LootAccount::KeyOf(const LootableDefinition& definition) const {
  return id_ + definition.Guid();
}

LootAccount::Balance& LootAccount::GetBalance(const LootableDefinition& definition) {
  const engine::Handle<LootableDefinition> key(const_cast<LootableDefinition*>(&definition));
  if (auto it = cache_.find(key); it != cache_.end()) return *it->second;
  Balance& balance = *cache_.emplace(key, std::make_unique<Balance>(0)).first->second;
  if (engine::Prefs* prefs = prefs_.Get()) {
    core::mvvm::ObservableUtils::ConnectPref(*prefs, balance, KeyOf(definition), 0);
    core::mvvm::ObservableUtils::ClampLoadedPref(*prefs, balance, KeyOf(definition), 0,
                                                 std::numeric_limits<int>::max());
  }
  return balance;
}

void LootAccount::Add(const LootableDefinition& type, long long delta) {
  Balance& balance = GetBalance(type);
  balance.SetValue(Saturate(static_cast<long long>(balance.Value()) + delta));
}

void LootAccount::Receive(const LootableDefinition& type, int amount) {
  Add(type, amount);
}

void LootAccount::Receive(const LootEntry& entry) {
  if (const LootableDefinition* type = TypeOf(entry, true)) Receive(*type, entry.amount);
}

void LootAccount::Receive(std::span<const LootEntry> entries) {
  for (const LootEntry& entry : entries) Receive(entry);
}

bool LootAccount::CanPay(const LootableDefinition& type, int amount) {
  return GetAmount(type) >= amount;
}

bool LootAccount::CanPay(const LootEntry& entry) {
  const LootableDefinition* type = TypeOf(entry, false);
  if (type == nullptr) return entry.amount <= 0;
  return CanPay(*type, entry.amount);
}

bool LootAccount::CanPay(std::span<const LootEntry> entries) {
  // Totals per currency, in the order the currencies first appear.
  std::vector<std::pair<const LootableDefinition*, long long>> totals;
  for (const LootEntry& entry : entries) {
    const LootableDefinition* type = TypeOf(entry, false);
    if (type == nullptr) {
      if (entry.amount > 0) return false;
      continue;
    }
    auto it = std::find_if(totals.begin(), totals.end(),
                           [type](const auto& total) { return total.first == type; });
    if (it == totals.end()) {
      totals.emplace_back(type, entry.amount);
    } else {
      it->second += entry.amount;
    }
  }
  return std::all_of(totals.begin(), totals.end(), [this](const auto& total) {
    return static_cast<long long>(GetAmount(*total.first)) >= total.second;
  });
}

void LootAccount::Pay(const LootableDefinition& type, int amount) {
  Add(type, -static_cast<long long>(amount));
}

void LootAccount::Pay(const LootEntry& entry) {
  if (const LootableDefinition* type = TypeOf(entry, true)) Pay(*type, entry.amount);
}

bool LootAccount::TryPay(std::span<const LootEntry> entries) {
  if (!CanPay(entries)) return false;
  for (const LootEntry& entry : entries) Pay(entry);
  return true;
}

void LootAccount::Clear() {
  for (auto& [definition, balance] : cache_) balance->SetValue(0);
}

}  // namespace modules::looting
