/*
 * Switches a venue display between its locked, bought and currently played faces. Each of the
 * three face setters sets all four view roots through ShowViews, so nothing of the previous face
 * stays up, and then fills in what its own face shows.
 */
#include "modules/levels_map/ui/ui_cafe_data_view.h"

#include "modules/levels_map/ui/view_parts.h"

namespace modules::levels_map::ui {

void UiCafeDataView::ShowViews(bool locked, bool prestige, bool unlocked, bool selected) {
  SetShown(_lockedView, locked);
  SetShown(_prestigeView, prestige);
  SetShown(_unlockedView, unlocked);
  SetShown(_unlockedSelectedView, selected);
}

void UiCafeDataView::SetLockedView(int requiredLevel) {
  ShowViews(true, false, false, false);
  SetText(_requiredLevelOutput, _requiredLevelPrefix + std::to_string(requiredLevel));
}

void UiCafeDataView::SetUnlockedView(int prestigeLevel, const std::string& title) {
  ShowViews(false, true, true, false);
  SetText(_unlockedCafeTitleOutput, title);
  UpdatePrestigeView(prestigeLevel);
}

void UiCafeDataView::SetUnlockedSelectedView(int prestigeLevel) {
  ShowViews(false, true, false, true);
  UpdatePrestigeView(prestigeLevel);
}

void UiCafeDataView::UpdatePrestigeView(int level) {
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    if (engine::Image* star = _stars[i].Get()) {
      // Level 2 with five stars gives two filled and three empty; a level above the star count
      // fills them all, and the label still shows the true number.
      star->SetSprite(static_cast<int>(i) < level ? _defaultStar.name : _emptyStar.name);
    }
  }
  SetText(_prestigeLevelOutput, std::to_string(level));
}

}  // namespace modules::levels_map::ui
