#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/analytics/loot_transaction.h"
#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/tracked.h"

namespace core::analytics {

// What gameplay reports. Each record is fixed when it is made.

// A quest of the quest queue completed.
class EventQuestCompleted {
 public:
  EventQuestCompleted(int scene, int step, std::string name)
      : scene_(scene), step_(step), name_(std::move(name)) {}
  int Scene() const { return scene_; }
  int Step() const { return step_; }
  const std::string& Name() const { return name_; }

 private:
  int scene_;
  int step_;
  std::string name_;
};

// A progression node reached a new level.
class EventNodeUpgraded {
 public:
  EventNodeUpgraded(std::string name, int level, bool rewarded)
      : name_(std::move(name)), level_(level), rewarded_(rewarded) {}
  const std::string& Name() const { return name_; }
  int Level() const { return level_; }
  bool Rewarded() const { return rewarded_; }

 private:
  std::string name_;
  int level_;
  bool rewarded_;
};

// The helper-bot offer paid out.
class EventBotOffer {};

// A booster offer paid out.
class EventBoosterOffer {
 public:
  explicit EventBoosterOffer(std::string boosterName) : boosterName_(std::move(boosterName)) {}
  const std::string& BoosterName() const { return boosterName_; }

 private:
  std::string boosterName_;
};

// A money offer paid out.
class EventMoneyOffer {
 public:
  EventMoneyOffer(int rewardLevel, int ignoreStep, bool isRare)
      : rewardLevel_(rewardLevel), ignoreStep_(ignoreStep), isRare_(isRare) {}
  int RewardLevel() const { return rewardLevel_; }
  int IgnoreStep() const { return ignoreStep_; }
  bool IsRare() const { return isRare_; }

 private:
  int rewardLevel_;
  int ignoreStep_;
  bool isRare_;
};

// Passive income collected, with or without an advert's multiplier.
class EventPassiveIncomeCollected {
 public:
  EventPassiveIncomeCollected(int amount, bool isRewarded)
      : amount_(amount), isRewarded_(isRewarded) {}
  int Amount() const { return amount_; }
  bool IsRewarded() const { return isRewarded_; }

 private:
  int amount_;
  bool isRewarded_;
};

// Currency received or spent. `Definition` is the lootable's asset; the record keeps a
// handle to it, so a record outliving its asset reads an empty name, never a dead one.
class EventLootTransaction {
 public:
  using Lootable = engine::Handle<utils::ScriptableObjectWithGuid>;

  EventLootTransaction(LootTransactionType type, Lootable definition, int amount, int resultBalance,
                       LootTransactionReason reason, std::optional<std::string> reasonReference,
                       std::string sourceType, std::string sourceId)
      : type_(type),
        definition_(std::move(definition)),
        amount_(amount),
        resultBalance_(resultBalance),
        reason_(reason),
        reasonReference_(std::move(reasonReference)),
        sourceType_(std::move(sourceType)),
        sourceId_(std::move(sourceId)) {}

  LootTransactionType Type() const { return type_; }
  const Lootable& Definition() const { return definition_; }
  // The lootable asset's name, or empty when it is gone.
  std::string DefinitionName() const {
    return definition_.Alive() ? definition_->Name() : std::string();
  }
  int Amount() const { return amount_; }
  int ResultBalance() const { return resultBalance_; }
  LootTransactionReason Reason() const { return reason_; }
  // The advert impression for rewarded moves; nothing otherwise.
  const std::optional<std::string>& ReasonReference() const { return reasonReference_; }
  const std::string& SourceType() const { return sourceType_; }
  const std::string& SourceId() const { return sourceId_; }

 private:
  LootTransactionType type_;
  Lootable definition_;
  int amount_;
  int resultBalance_;
  LootTransactionReason reason_;
  std::optional<std::string> reasonReference_;
  std::string sourceType_;
  std::string sourceId_;
};

// A level scene reached for the first time on this device.
class EventLevelTracker {
 public:
  explicit EventLevelTracker(int level) : level_(level) {}
  int Level() const { return level_; }

 private:
  int level_;
};

// The last quest step of the game was reached.
class EventGameEnd {};

// A rewarded option was shown to the player.
class EventRewardedSuggested {
 public:
  explicit EventRewardedSuggested(std::string placementId) : placementId_(std::move(placementId)) {}
  const std::string& PlacementId() const { return placementId_; }

 private:
  std::string placementId_;
};

}  // namespace core::analytics
