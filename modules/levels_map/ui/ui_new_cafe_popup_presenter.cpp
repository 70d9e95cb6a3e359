/*
 * Joins the popup's model to its view in both directions: venue data flows from model to view, and
 * a button press flows back to hide the popup, leave the map and load the level.
 */
#include "modules/levels_map/ui/ui_new_cafe_popup_presenter.h"

#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/ui/map_exit.h"

namespace modules::levels_map::ui {

void UiNewCafePopupPresenter::OnCreate() {
  UiNewCafePopupModel* model = _model.Get();
  UiNewCafePopupView* view = _view.Get();
  // With either side unset, nothing is subscribed.
  if (model == nullptr || view == nullptr) return;
  data_ = model->CurrentData.Subscribe([this](const data::CafeData* cafe) {
    // Looked up again on each change, since the view may be gone by then.
    UiNewCafePopupView* v = _view.Get();
    if (cafe != nullptr && v != nullptr) v->UpdateView(cafe->Name(), cafe->Icon());
  });
  button_ = view->ButtonClicked.Subscribe([this] { OnButtonClicked(); });
}

void UiNewCafePopupPresenter::OnDestroy() {
  data_.Reset();
  button_.Reset();
}

void UiNewCafePopupPresenter::OnButtonClicked() {
  if (UiNewCafePopupModel* model = _model.Get()) model->Visible.SetValue(false);
  LeaveMap();
  using level_management::manager::ServiceSceneManager;
  // Without a manager, the popup still closes and the map is left.
  if (ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get()) {
    manager->LoadLevel();
  }
}

}  // namespace modules::levels_map::ui
