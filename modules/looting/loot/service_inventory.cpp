/*
 * Holds one account, made on demand, and reports what is paid from it or received to analytics.
 * TryPay and ReceiveInto change the balance first and send afterwards, so the events carry the
 * resulting balance. An absent analytics service does not block a payment or a reward.
 */
#include "modules/looting/loot/service_inventory.h"

#include <vector>

#include "engine/world/world.h"

namespace modules::looting {

namespace {

constexpr const char* kSourceType = "sourceType";
constexpr const char* kSourceId = "sourceId";

core::analytics::EventLootTransaction Record(core::analytics::LootTransactionType type,
                                             const LootableDefinition& definition, int amount,
                                             int resultBalance,
                                             core::analytics::LootTransactionReason reason,
                                             std::optional<std::string> reference) {
  return core::analytics::EventLootTransaction(
      type,
      core::analytics::EventLootTransaction::Lootable(const_cast<LootableDefinition*>(&definition)),
      amount, resultBalance, reason, std::move(reference), kSourceType, kSourceId);
}

}  // namespace

void ServiceInventory::OnCreate() {
  // Attached on creation and detached on destruction, so the container does not go on offering a
  // service that is gone.
  Container().Attach(engine::Handle<ServiceInventory>(this));
}

void ServiceInventory::OnDestroy() {
  Container().Detach(engine::Handle<ServiceInventory>(this));
}

LootAccount& ServiceInventory::Account() {
  // Made on first use from the world's preference store, which must outlive the account.
  if (!account_) account_ = std::make_unique<LootAccount>(Key, GetWorld().GetPrefs());
  return *account_;
}

core::analytics::ServiceKelAnalytics* ServiceInventory::Analytics() const {
  return core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get();
}

bool ServiceInventory::TryPay(std::span<const LootEntry> cost) {
  // A cost that is not covered changes nothing and sends nothing.
  if (!Account().TryPay(cost)) return false;
  core::analytics::ServiceKelAnalytics* analytics = Analytics();
  if (analytics == nullptr) return true;
  // Events go out after the whole cost is paid: from a balance of 100, two entries of 30 and 20 in
  // one currency both report 50.
  for (const LootEntry& entry : cost) {
    const LootableDefinition* type = entry.type.Get();
    // An entry without a currency took nothing, so there is nothing to report.
    if (type == nullptr) continue;
    analytics->Send(Record(core::analytics::LootTransactionType::Spend, *type, entry.amount,
                           GetAmount(*type), core::analytics::LootTransactionReason::Other,
                           std::nullopt));
  }
  return true;
}

void ServiceInventory::Receive(const LootableDefinition& definition, int amount,
                               core::analytics::LootTransactionReason reasonType,
                               std::optional<std::string> reasonReference) {
  ReceiveInto(Account(), Analytics(), definition, amount, reasonType, std::move(reasonReference));
}

// Works on the account and analytics it is given and touches none of the service's own members.
void ServiceInventory::ReceiveInto(LootAccount& account,
                                   core::analytics::ServiceKelAnalytics* analytics,
                                   const LootableDefinition& definition, int amount,
                                   core::analytics::LootTransactionReason reasonType,
                                   std::optional<std::string> reasonReference) {
  account.Receive(definition, amount);
  if (analytics == nullptr) return;
  analytics->Send(Record(core::analytics::LootTransactionType::Get, definition, amount,
                         account.GetAmount(definition), reasonType, std::move(reasonReference)));
}

}  // namespace modules::looting
