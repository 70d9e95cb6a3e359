#pragma once

#include <cstdint>
#include <vector>

#include "core/mvvm/a_binding.h"
#include "engine/async/task.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/looting/loot/i_looter.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/signal_loot.h"
#include "modules/progression/nodes/progression_table.h"

namespace modules::looting {

// Credits what the looter picks up: 0.8 s of game time after each pick-up (so the coins
// land first) the amount, times the income factor of the income node's level, goes into
// the inventory. Credits still waiting when the looter goes (the venue unloads, the game
// exits) are made at once, each with its analytics line, so nothing swept is ever lost or
// unreported.
class ComponentLootInventory : public core::mvvm::ComponentBehaviour<ILooter> {
 public:
  static constexpr double kCreditDelaySeconds = 0.8;

  // Configuration: the income factor per level of the income node.
  progression::ProgressionTable<float> channelIncome;

  // What was picked up and is not credited yet (before the income factor).
  long long PendingAmount(const LootableDefinition& definition) const;
  int PendingCount() const { return static_cast<int>(pending_.size()); }

  // The amount `amount` becomes with the current income factor, rounded up.
  int Income(int amount) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Pending {
    std::uint64_t id;
    engine::Handle<LootableDefinition> definition;
    int amount;
  };

  void OnLoot(const SignalLoot& signal);
  engine::Task<> CreditLater(std::uint64_t id);
  void Credit(const Pending& pending, bool emitLootable);
  void CreditWaiting();

  std::vector<Pending> pending_;
  std::uint64_t nextId_ = 1;
  engine::Subscription channel_;
  engine::Subscription teardown_;
};

}  // namespace modules::looting
