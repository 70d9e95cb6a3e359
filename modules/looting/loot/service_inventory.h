#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/analytics/loot_transaction.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "modules/looting/loot/loot_account.h"
#include "modules/looting/loot/loot_entry.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {

// The player's own balances, as a service. Every receipt and every payment made through
// it is reported to analytics as a loot transaction.
class ServiceInventory : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* Key = "__inventory_";

  static core::dependency_management::SingleContainer<ServiceInventory>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceInventory>();
  }

  // Made on first use over the world's stored preferences.
  LootAccount& Account();
  // The analytics service, if one is registered now.
  core::analytics::ServiceKelAnalytics* Analytics() const;

  core::mvvm::ObservableData<int>& GetBalance(const LootableDefinition& definition) {
    return Account().GetBalance(definition);
  }
  int GetAmount(const LootableDefinition& type) { return Account().GetAmount(type); }

  bool CanPay(std::span<const LootEntry> cost) { return Account().CanPay(cost); }
  // On success one Spend record per entry, each with the balance after the whole payment.
  bool TryPay(std::span<const LootEntry> cost);
  // Adds the amount, then reports one Get record.
  void Receive(const LootableDefinition& definition, int amount,
               core::analytics::LootTransactionReason reasonType,
               std::optional<std::string> reasonReference = std::nullopt);
  // Receive on any account, reported to `analytics` when there is one: a credit made to
  // the stored balances after the inventory went is reported as the inventory would.
  static void ReceiveInto(LootAccount& account, core::analytics::ServiceKelAnalytics* analytics,
                          const LootableDefinition& definition, int amount,
                          core::analytics::LootTransactionReason reasonType,
                          std::optional<std::string> reasonReference = std::nullopt);
  void Clear() { Account().Clear(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LootAccount> account_;
};

}  // namespace modules::looting
