#pragma once

#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/data_progression_card.h"

namespace modules::progression {

class ModelUILevelProgression;

// What a card shows for its node: the window and the bot read the same rules.
struct CardFace {
  std::string levelLabel;
  float levelBar = 0.0f;
  std::string costLabel;
  bool atMax = false;
  bool buyVisible = false;
  bool rwVisible = false;
};

// The face of a card for `node` at its current level. `canPay` tells whether the balance
// covers the next step. A node without a next step shows "MAX" and no buttons.
CardFace DescribeCard(const ProgressionNode& node, const std::vector<bool>& allowRewarded,
                      bool canPay);
// Whether `allowRewarded` lets `level` be taken for an advert: levels past the array read
// its last entry, an empty array allows none.
bool RewardedAllowedAt(const std::vector<bool>& allowRewarded, int level);

// One card of the progression window: the node's level and next price, a buy button and,
// for the levels its data allows, a rewarded button.
class ProgressionCard : public core::mvvm::AViewModel {
 public:
  static constexpr const char* kMaxLabel = "MAX";
  static constexpr const char* kPlacementFormat = "Upgrade_{0}_{1}";

  core::mvvm::ObservableData<std::string> Description;
  core::mvvm::ObservableData<std::string> LevelLabel;
  core::mvvm::ObservableData<float> LevelBar{0.0f};
  core::mvvm::ObservableData<std::string> CostLabel;
  core::mvvm::ObservableData<bool> BuyVisible{false};
  core::mvvm::ObservableData<bool> RwVisible{false};
  core::mvvm::ObservableData<engine::Sprite> Icon;
  core::mvvm::ObservableData<std::string> Title;
  core::mvvm::ObservableCommand<> BtnBuy;
  core::mvvm::ObservableCommand<> BtnRewarded;

  // Shows `data`; `ui` is told to rebuild after a purchase.
  void Init(const DataProgressionCard& data, ModelUILevelProgression* ui);
  const DataProgressionCard& Data() const { return data_; }
  std::string PlacementId() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Buy();
  void WatchForLevel();
  bool BelowLastLevel() const;

  DataProgressionCard data_;
  engine::Handle<ModelUILevelProgression> ui_;
  engine::Subscription buy_;
  engine::Subscription rewarded_;
};

}  // namespace modules::progression
