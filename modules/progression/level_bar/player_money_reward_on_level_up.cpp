/*
 * Listens for upgrades of the player level node and pays the matching row of the reward table
 * after a short delay. RowAt() does the table lookup for both the current and the next reward, so
 * both share its clamping. The coin animation is only for show and does not affect what the
 * inventory receives.
 */
#include "modules/progression/level_bar/player_money_reward_on_level_up.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/log.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::progression::level_bar {

void PlayerMoneyRewardOnLevelUp::OnCreate() {
  Container().Attach(engine::Handle<PlayerMoneyRewardOnLevelUp>(this));
}

void PlayerMoneyRewardOnLevelUp::OnDestroy() {
  Container().Detach(engine::Handle<PlayerMoneyRewardOnLevelUp>(this));
}

ProgressionNode* PlayerMoneyRewardOnLevelUp::PlayerLevelNode() const {
  const player::ModelPlayer* player = _modelPlayer.Get();
  return player != nullptr ? player->nodePlayerLevel.Get() : nullptr;
}

void PlayerMoneyRewardOnLevelUp::OnEnable() {
  ProgressionNode* node = PlayerLevelNode();
  if (node == nullptr) {
    engine::Log::Warning("PlayerMoneyRewardOnLevelUp: no player level node; no level is rewarded",
                         Owner().Path());
    return;
  }
  // Kept so that OnDisable() unsubscribes from this same node even if the player or its node has
  // changed.
  listened_ = engine::Handle<ProgressionNode>(node);
  node->Upgraded().AddListener(this, &PlayerMoneyRewardOnLevelUp::OnUpgraded);
}

void PlayerMoneyRewardOnLevelUp::OnDisable() {
  if (ProgressionNode* node = listened_.Get()) {
    node->Upgraded().RemoveListener(this, &PlayerMoneyRewardOnLevelUp::OnUpgraded);
  }
  listened_.Reset();
}

int PlayerMoneyRewardOnLevelUp::PlayerLevel() const {
  const ProgressionNode* node = PlayerLevelNode();
  return node != nullptr ? node->Level().Value() : 0;
}

// With 3 rows, index 4 gives the last row and index -1 the first, so levels beyond the table
// repeat the last prize. The empty reward is static because a reference to it is returned.
const LootableReward& PlayerMoneyRewardOnLevelUp::RowAt(int index) const {
  if (_moneyRewards.empty()) {
    static const LootableReward none;
    return none;
  }
  const int last = static_cast<int>(_moneyRewards.size()) - 1;
  return _moneyRewards[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

const LootableReward& PlayerMoneyRewardOnLevelUp::GetCurrentReward() const {
  return RowAt(PlayerLevel() - 1);
}

const LootableReward& PlayerMoneyRewardOnLevelUp::GetNextReward() const {
  return RowAt(PlayerLevel());
}

void PlayerMoneyRewardOnLevelUp::OnUpgraded() {
  // Without rows there is nothing to pay, so no delayed task is started.
  if (_moneyRewards.empty()) return;
  StartTask(PayLater());
}

engine::Task<> PlayerMoneyRewardOnLevelUp::PayLater() {
  auto delay = engine::WaitSeconds(kPayDelaySeconds);
  co_await delay;
  Pay(GetCurrentReward());
}

void PlayerMoneyRewardOnLevelUp::Pay(const LootableReward& reward) {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const player::ModelPlayer* player = _modelPlayer.Get();
  for (const looting::LootEntry& entry : reward._entries) {
    looting::LootableDefinition* lootable = entry.type.Get();
    // An entry without a lootable or with a non-positive amount is skipped; the rest of the row is
    // still paid.
    if (lootable == nullptr || entry.amount <= 0) continue;
    if (inventory == nullptr) {
      engine::Log::Error(fmt::format("PlayerMoneyRewardOnLevelUp: no inventory; a reward of {} {} "
                                     "is not paid",
                                     entry.amount, lootable->Name()),
                         Owner().Path());
      continue;
    }
    if (player != nullptr) {
      // For 100 coins and a limit of 25, 25 fly while all 100 are received below. Without a
      // player, payment goes on with no animation.
      lootable->Animate(std::min(entry.amount, _maxParticlesInAnimationCount), Tf(), player->Tf());
    }
    inventory->Receive(*lootable, entry.amount,
                       core::analytics::LootTransactionReason::Progression);
  }
}

}  // namespace modules::progression::level_bar
