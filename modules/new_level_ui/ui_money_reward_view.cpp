/*
 * Draws a money line by writing the loot's icon and formatted amount into two graphics, either of
 * which may be missing.
 */
#include "modules/new_level_ui/ui_money_reward_view.h"

#include "core/utils/si_number.h"

namespace modules::new_level_ui {

void UiMoneyRewardView::SetVisible(bool visible) {
  if (engine::Image* icon = _moneyIcon.Get()) icon->SetEnabled(visible);
  if (engine::TextLabel* output = _moneyOutput.Get()) output->SetEnabled(visible);
}

void UiMoneyRewardView::Show(const looting::LootEntry& entry) {
  const looting::LootableDefinition* lootable = entry.type.Get();
  if (lootable == nullptr) {
    // Show only ever hides; turning the graphics back on is left to the caller through SetVisible.
    SetVisible(false);
    return;
  }
  if (engine::Image* icon = _moneyIcon.Get()) icon->SetSprite(lootable->icon.name);
  if (engine::TextLabel* output = _moneyOutput.Get()) {
    output->SetText(_moneyPrefix + core::utils::SiNumber::ToSiNumber(entry.amount));
  }
}

}  // namespace modules::new_level_ui
