/*
 * Keeps the card's visible side, its current look and its money lines. Changing the look only
 * updates CurrentSettings; the presenter listening to it does the drawing.
 */
#include "modules/new_level_ui/ui_level_rewards_card_model.h"

namespace modules::new_level_ui {

engine::Transform& UiLevelRewardsCardModel::CardTransform() const {
  if (engine::GameObject* card = _cardTransform.Get()) return card->Tf();
  return Tf();
}

void UiLevelRewardsCardModel::OnCreate() {
  // The front faces away until the card is turned over.
  if (engine::GameObject* front = _frontSide.Get()) {
    // Turning the card by another 180 degrees brings a child front to 360, so it reads the right
    // way round instead of mirrored.
    front->Tf().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
  }
  SetBackSide();
}

void UiLevelRewardsCardModel::SetFrontSide() {
  ShowSide(true);
}

void UiLevelRewardsCardModel::SetBackSide() {
  ShowSide(false);
}

void UiLevelRewardsCardModel::ShowSide(bool front) {
  if (engine::GameObject* side = _frontSide.Get()) side->SetActive(front);
  // Given the opposite value, so that with both sides present exactly one is active.
  if (engine::GameObject* side = _backSide.Get()) side->SetActive(!front);
}

void UiLevelRewardsCardModel::ChangeConfig(const LevelRewardsCardSettings& settings) {
  // Writes into the stored optional, which is empty until the first call.
  CurrentSettings.Modify(
      [&settings](std::optional<LevelRewardsCardSettings>& value) { value = settings; });
}

void UiLevelRewardsCardModel::HideRewardModels() {
  for (const engine::Handle<UiMoneyRewardModel>& line : _moneyRewardModels) {
    if (UiMoneyRewardModel* model = line.Get()) model->Visible.SetValue(false);
  }
}

}  // namespace modules::new_level_ui
