#pragma once

#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/async/task.h"
#include "engine/objects/tracked.h"
#include "modules/player/model_player.h"
#include "modules/progression/level_bar/lootable_reward.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression::level_bar {

// Pays the money prize of every new player level: 0.2 s after the player-level node
// rises, the whole amount of each entry goes to the inventory, and a few coins fly from
// here to the character to show it.
class PlayerMoneyRewardOnLevelUp : public core::mvvm::KelBehaviour {
 public:
  static constexpr double kPayDelaySeconds = 0.2;

  static core::dependency_management::SingleContainer<PlayerMoneyRewardOnLevelUp>& Container() {
    return core::dependency_management::KelLocator::Single<PlayerMoneyRewardOnLevelUp>();
  }

  // Configuration.
  int _maxParticlesInAnimationCount = 25;
  // Row k is paid on reaching player level k + 1.
  std::vector<LootableReward> _moneyRewards;
  engine::Handle<player::ModelPlayer> _modelPlayer;

  const std::vector<LootableReward>& Rewards() const { return _moneyRewards; }
  ProgressionNode* PlayerLevelNode() const;

  // The row of the current level and of the coming one, clamped to the table; an empty
  // reward without rows.
  const LootableReward& GetCurrentReward() const;
  const LootableReward& GetNextReward() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const LootableReward& RowAt(int index) const;
  int PlayerLevel() const;
  void OnUpgraded();
  engine::Task<> PayLater();
  void Pay(const LootableReward& reward);

  engine::Handle<ProgressionNode> listened_;
};

}  // namespace modules::progression::level_bar
