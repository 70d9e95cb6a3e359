/*
 * Draws the card whenever its model's CurrentSettings changes: first the title and icon, then one
 * money line per entry of the next level-up reward. The amounts come from the registered reward
 * source and not from the settings.
 */
#include "modules/new_level_ui/ui_level_rewards_card_presenter.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "modules/progression/level_bar/player_money_reward_on_level_up.h"

namespace modules::new_level_ui {

void UiLevelRewardsCardPresenter::OnCreate() {
  if (!_model.Assigned()) {
    _model =
        engine::Handle<UiLevelRewardsCardModel>(Owner().GetComponent<UiLevelRewardsCardModel>());
  }
  UiLevelRewardsCardModel* model = _model.Get();
  if (model == nullptr) return;
  settings_ = model->CurrentSettings.Subscribe(
      [this](const std::optional<LevelRewardsCardSettings>& settings) { OnSettings(settings); });
}

void UiLevelRewardsCardPresenter::OnDestroy() {
  settings_.Reset();
}

void UiLevelRewardsCardPresenter::OnSettings(
    const std::optional<LevelRewardsCardSettings>& settings) {
  UiLevelRewardsCardModel* model = _model.Get();
  // No look has been chosen yet, so the card is left as it is.
  if (!settings.has_value() || model == nullptr) return;
  if (engine::TextLabel* title = _titleOutput.Get()) title->SetText(settings->_title);
  if (engine::Image* icon = _iconOutput.Get()) icon->SetSprite(settings->_icon.name);
  model->HideRewardModels();

  using progression::level_bar::PlayerMoneyRewardOnLevelUp;
  const PlayerMoneyRewardOnLevelUp* rewards =
      PlayerMoneyRewardOnLevelUp::Container().Resolve(true).Get();
  if (rewards == nullptr) return;
  const auto& entries = rewards->GetNextReward()._entries;
  const auto& lines = model->_moneyRewardModels;
  if (entries.size() > lines.size()) {
    engine::Log::Warning(fmt::format("UiLevelRewardsCardPresenter: the card has {} money lines "
                                     "for a reward of {} entries",
                                     lines.size(), entries.size()),
                         Owner().Path());
  }
  // Stops at the shorter list: with five entries and three lines, entries 0 to 2 are shown and the
  // other two are only covered by the warning.
  for (std::size_t i = 0; i < entries.size() && i < lines.size(); ++i) {
    UiMoneyRewardModel* line = lines[i].Get();
    if (line == nullptr) continue;
    // Filled before it is made visible, so the line does not appear with the previous reward.
    line->LootData.SetValue(entries[i]);
    line->Visible.SetValue(true);
  }
}

}  // namespace modules::new_level_ui
