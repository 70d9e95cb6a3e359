/*
 * Adds a close command to the venue panel base: it hides the window through Visible, and its
 * listener lives from OnCreate to OnDestroy, not just while the object is enabled.
 */
#include "modules/levels_map/ui/ui_cafe_window_model.h"

namespace modules::levels_map::ui {

const core::mvvm::PropertyTable& UiCafeWindowModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AVenuePanelModel::Table())
          .Add("CloseButton", &UiCafeWindowModel::CloseButton);
  return table;
}

void UiCafeWindowModel::OnCreate() {
  AVenuePanelModel::OnCreate();
  close_ = CloseButton.Subscribe([this] { Visible.SetValue(false); });
}

void UiCafeWindowModel::OnDestroy() {
  close_.Reset();
  AVenuePanelModel::OnDestroy();
}

}  // namespace modules::levels_map::ui
