/*
 * Turns a click on a venue's map display into the opening of the shared venue window: OnEnable
 * listens to Clicked, and OnClicked hands the venue over and then shows the window.
 */
#include "modules/levels_map/ui/ui_cafe_data_model.h"

#include "modules/levels_map/ui/screen_busy.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"

namespace modules::levels_map::ui {

const core::mvvm::PropertyTable& UiCafeDataModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table()).Add("Clicked", &UiCafeDataModel::Clicked);
  return table;
}

void UiCafeDataModel::OnEnable() {
  click_ = Clicked.Subscribe([this] { OnClicked(); });
}

void UiCafeDataModel::OnClicked() {
  if (ScreenFading()) return;
  UiCafeWindowModel* window = UiCafeWindowModel::Container().Resolve(true).Get();
  if (window == nullptr) return;
  // The venue goes in before Visible, because the window's presenter reads CurrentData on opening
  // to decide about the income card.
  window->CurrentData.SetValue(CurrentData.Value());
  window->Visible.SetValue(true);
}

}  // namespace modules::levels_map::ui
