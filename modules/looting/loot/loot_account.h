#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/looting/loot/loot_entry.h"
#include "modules/looting/loot/lootable_definition.h"

namespace engine {
class Prefs;
}

namespace modules::looting {

// A named set of balances, one stored integer per currency under id + the currency's
// guid. A balance is loaded the first time it is asked for and written back on every
// change. Amounts saturate at the ends of the integer range instead of wrapping.
class LootAccount {
 public:
  using Balance = core::mvvm::ObservableData<int>;
  using BalanceCache =
      std::unordered_map<engine::Handle<LootableDefinition>, std::unique_ptr<Balance>>;

  // `prefs` must outlive the account (it is the world's store).
  LootAccount(std::string id, engine::Prefs& prefs);
  LootAccount(const LootAccount&) = delete;
  LootAccount& operator=(const LootAccount&) = delete;

  const std::string& Id() const { return id_; }
  // The balances asked for so far.
  const BalanceCache& Cache() const { return cache_; }
  // The stored key of `definition`'s balance.
  std::string KeyOf(const LootableDefinition& definition) const;

  Balance& GetBalance(const LootableDefinition& definition);
  int GetAmount(const LootableDefinition& definition) { return GetBalance(definition).Value(); }

  void Receive(const LootableDefinition& type, int amount);
  void Receive(const LootEntry& entry);
  void Receive(std::span<const LootEntry> entries);

  bool CanPay(const LootableDefinition& type, int amount);
  bool CanPay(const LootEntry& entry);
  // Every currency's total over the entries must be covered: two entries of one currency
  // are paid from one balance, so they are tested together. An empty cost passes.
  bool CanPay(std::span<const LootEntry> entries);

  // Takes `amount` without any test.
  void Pay(const LootableDefinition& type, int amount);
  void Pay(const LootEntry& entry);
  // Pays every entry when the whole cost can be paid; otherwise changes nothing.
  bool TryPay(std::span<const LootEntry> entries);

  // Sets every balance asked for in this run to 0; the others stay as stored.
  void Clear();

 private:
  void Add(const LootableDefinition& type, long long delta);

  std::string id_;
  engine::Handle<engine::Prefs> prefs_;
  BalanceCache cache_;
};

}  // namespace modules::looting
