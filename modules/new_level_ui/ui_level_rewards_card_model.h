#pragma once

#include <optional>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/ui/canvas_group.h"
#include "modules/new_level_ui/level_rewards_card_settings.h"
#include "modules/new_level_ui/ui_money_reward_model.h"

namespace modules::new_level_ui {

// The reward card of the celebration: two sides, a look per level and its money lines.
class UiLevelRewardsCardModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<engine::GameObject> _cardTransform;
  engine::Handle<engine::GameObject> _frontSide;
  engine::Handle<engine::GameObject> _backSide;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Handle<UiMoneyRewardModel>> _moneyRewardModels;

  core::mvvm::ObservableData<std::optional<LevelRewardsCardSettings>> CurrentSettings;

  // The transform that moves, grows and turns: `_cardTransform`, or this object's.
  engine::Transform& CardTransform() const;

  void SetFrontSide();
  void SetBackSide();
  // Always tells the listeners, even for the look it already has: the rewards beside it
  // may have changed.
  void ChangeConfig(const LevelRewardsCardSettings& settings);
  void HideRewardModels();

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("CurrentSettings", &UiLevelRewardsCardModel::CurrentSettings);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;

 private:
  void ShowSide(bool front);
};

}  // namespace modules::new_level_ui
