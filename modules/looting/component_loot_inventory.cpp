/*
 * Turns pick-up signals into credited income after a short delay. Each signal becomes a pending
 * entry with its own id, and a task started for it credits the entry when the delay ends. World
 * teardown and destruction credit whatever is left at once, so ending early does not lose a
 * pick-up. An entry leaves the list before it is credited, which is what keeps it from being paid
 * twice.
 */
#include "modules/looting/component_loot_inventory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/looting/loot/loot_account.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::looting {

void ComponentLootInventory::OnCreate() {
  // At exit the services go before the venue: what is waiting is credited while the
  // inventory and analytics are still there, so each credit has its analytics line.
  teardown_ = GetWorld().AddTeardownHook([this] { CreditWaiting(); });
  if (ILooter* looter = VM()) {
    channel_ = looter->ChannelLoot().Subscribe([this](const SignalLoot& s) { OnLoot(s); });
  } else {
    engine::Log::Warning("ComponentLootInventory finds no looter: pick-ups are not credited",
                         Owner().Path());
  }
}

void ComponentLootInventory::OnDestroy() {
  channel_.Reset();
  teardown_.Reset();
  // Finds an empty list if the teardown hook has already run, unless more was picked up since.
  CreditWaiting();
}

// Moves the whole list out first, so a task that wakes later finds no entry for its id.
void ComponentLootInventory::CreditWaiting() {
  // In the order it was picked up.
  std::vector<Pending> waiting = std::move(pending_);
  pending_.clear();
  for (const Pending& pending : waiting) Credit(pending, false);
}

long long ComponentLootInventory::PendingAmount(const LootableDefinition& definition) const {
  // Summed as long long, since several int amounts together may exceed an int. These are raw
  // amounts, before the income factor.
  long long sum = 0;
  for (const Pending& pending : pending_) {
    if (pending.definition.Get() == &definition) sum += pending.amount;
  }
  return sum;
}

int ComponentLootInventory::Income(int amount) const {
  double factor = channelIncome.Level();
  // Infinity or NaN would survive the multiplication and leave no usable amount.
  if (!std::isfinite(factor)) {
    engine::Log::Warning(fmt::format("Income factor {} is not a number; 1 is used", factor),
                         Owner().Path());
    factor = 1.0;
  }
  // Rounds up: a factor of 1.5 on 3 gives 4.5 and credits 5.
  const double income = std::ceil(factor * static_cast<double>(amount));
  // Clamped before the cast, because converting a double outside the int range is undefined
  // behaviour.
  return static_cast<int>(std::clamp(income, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

void ComponentLootInventory::OnLoot(const SignalLoot& signal) {
  if (!signal.Definition() || signal.Amount() == 0) return;
  // The task remembers an id and not a position, since erasing other entries shifts the list.
  const std::uint64_t id = nextId_++;
  pending_.push_back(Pending{id, signal.Definition(), signal.Amount()});
  StartTask(CreditLater(id));
}

engine::Task<> ComponentLootInventory::CreditLater(std::uint64_t id) {
  auto landed = engine::WaitSeconds(kCreditDelaySeconds);
  co_await landed;
  const auto it =
      std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
  // No entry means CreditWaiting has already paid it.
  if (it == pending_.end()) co_return;
  // Copied before the erase, which invalidates the iterator.
  const Pending pending = *it;
  pending_.erase(it);
  Credit(pending, true);
}

void ComponentLootInventory::Credit(const Pending& pending, bool emitLootable) {
  const LootableDefinition* definition = pending.definition.Get();
  if (definition == nullptr) return;
  // Credits made at teardown or destruction skip this signal to the looter.
  if (emitLootable) {
    if (ILooter* looter = VM()) looter->OnLootable().Emit();
  }
  // The factor is read at credit time, so a change during the delay counts.
  const int income = Income(pending.amount);
  const auto reason = core::analytics::LootTransactionReason::Other;
  if (ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get()) {
    inventory->Receive(*definition, income, reason);
    return;
  }
  // The inventory went first: the stored balance is the truth, so the credit is written
  // there, and reported as the inventory would have.
  LootAccount account(ServiceInventory::Key, GetWorld().GetPrefs());
  ServiceInventory::ReceiveInto(
      account, core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get(), *definition,
      income, reason);
}

}  // namespace modules::looting
