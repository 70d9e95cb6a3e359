/*
 * Keeps one observable integer balance per currency, tied to the preference store, and answers
 * whether a cost is covered before taking it. GetBalance is the one place where a balance is
 * created and connected to its stored key, so reading, testing, receiving and paying all load it
 * on first use. Receive and Pay both end in Add, which saturates. TryPay tests before it takes,
 * while Pay alone can bring a balance below zero.
 */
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

// Narrows a 64-bit sum to int by clamping: 2147483647 plus 1 stays 2147483647 instead of wrapping
// to a negative balance.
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
  // Changing the id or the guid leaves the old balance unread under its former key.
  return id_ + definition.Guid();
}

LootAccount::Balance& LootAccount::GetBalance(const LootableDefinition& definition) {
  const engine::Handle<LootableDefinition> key(const_cast<LootableDefinition*>(&definition));
  if (auto it = cache_.find(key); it != cache_.end()) return *it->second;
  // The balance is held by pointer so that references handed out stay valid when the map rehashes.
  Balance& balance = *cache_.emplace(key, std::make_unique<Balance>(0)).first->second;
  // Without the store the balance starts at 0 and lives in memory only.
  if (engine::Prefs* prefs = prefs_.Get()) {
    core::mvvm::ObservableUtils::ConnectPref(*prefs, balance, KeyOf(definition), 0);
    core::mvvm::ObservableUtils::ClampLoadedPref(*prefs, balance, KeyOf(definition), 0,
                                                 std::numeric_limits<int>::max());
  }
  return balance;
}

void LootAccount::Add(const LootableDefinition& type, long long delta) {
  Balance& balance = GetBalance(type);
  // Widened before adding, so the sum cannot overflow before it is clamped.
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
  // Each currency's total against its balance, summed where the currency first appears:
  // costs list a handful of entries, and asking (every frame, for every pad) allocates nothing.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LootableDefinition* type = TypeOf(entries[i], false);
    if (type == nullptr) {
      if (entries[i].amount > 0) return false;
      continue;
    }
    const auto same = [type](const LootEntry& other) { return other.type.Get() == type; };
    // A currency met earlier already had all its entries summed there.
    if (std::any_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i), same)) {
      continue;
    }
    // With a balance of 10, entries of 6 and 5 in one currency would each pass alone, but their
    // total of 11 fails.
    long long total = 0;
    for (std::size_t j = i; j < entries.size(); ++j) {
      if (same(entries[j])) total += entries[j].amount;
    }
    if (static_cast<long long>(GetAmount(*type)) < total) return false;
  }
  return true;
}

void LootAccount::Pay(const LootableDefinition& type, int amount) {
  // Widened before negating, since the lowest int has no positive int counterpart.
  Add(type, -static_cast<long long>(amount));
}

void LootAccount::Pay(const LootEntry& entry) {
  if (const LootableDefinition* type = TypeOf(entry, true)) Pay(*type, entry.amount);
}

bool LootAccount::TryPay(std::span<const LootEntry> entries) {
  if (!CanPay(entries)) return false;
  // After the test, an entry without a currency holds no positive amount, and Pay skips it.
  for (const LootEntry& entry : entries) Pay(entry);
  return true;
}

void LootAccount::Clear() {
  for (auto& [definition, balance] : cache_) balance->SetValue(0);
}

}  // namespace modules::looting
