/*
 * Chooses which face a venue display shows. OnEnable follows the model's venue and, where that
 * venue has a prestige node, the node's level too. Both ways end in Present, which asks the map
 * for the venue's status and calls the matching view method.
 */
#include "modules/levels_map/ui/ui_cafe_data_presenter.h"

#include <stdexcept>

#include "modules/levels_map/levels_map_model.h"

namespace modules::levels_map::ui {

void UiCafeDataPresenter::OnEnable() {
  if (UiCafeDataModel* model = _cafeDataModel.Get()) {
    data_ = model->CurrentData.Subscribe([this](const data::CafeData* cafe) {
      // The old venue's listener goes first, also for a null venue, or a prestige raised there
      // would repaint this display with the wrong venue.
      prestige_.Reset();
      if (cafe == nullptr) return;
      // A prestige raised while the map is up shows in the stars at once.
      if (progression::ProgressionNode* node = cafe->PrestigeNode()) {
        prestige_ = node->Level().Subscribe([this, cafe](int) { Present(*cafe); });
      } else {
        // Without a node there is no level to follow, so the face is drawn once per venue change.
        Present(*cafe);
      }
    });
  }
}

void UiCafeDataPresenter::Present(const data::CafeData& cafe) {
  UiCafeDataView* view = _cafeDataView.Get();
  const LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get();
  if (view == nullptr || map == nullptr) return;
  const int prestige = cafe.PrestigeLevel();
  switch (map->GetCafeStatus(cafe)) {
    case data::CafeStatus::Locked:
      view->SetLockedView(cafe.RequiredLevel());
      return;
    case data::CafeStatus::Unlocked:
      view->SetUnlockedView(prestige, cafe.Name());
      return;
    case data::CafeStatus::UnlockedAndSelected:
      view->SetUnlockedSelectedView(prestige);
      return;
  }
  throw std::out_of_range("Unknown venue status");
}

}  // namespace modules::levels_map::ui
