/*
 * Keeps the prestige window's state: Show stores the raise and makes the window visible, and the
 * Close command hides it. The model is in its container between OnCreate and OnDestroy.
 */
#include "modules/prestige/ui_prestige_window_model.h"

namespace modules::prestige {

const core::mvvm::PropertyTable& UiPrestigeWindowModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &UiPrestigeWindowModel::Visible)
          .Add("Close", &UiPrestigeWindowModel::Close);
  return table;
}

void UiPrestigeWindowModel::OnCreate() {
  Container().Attach(engine::Handle<UiPrestigeWindowModel>(this));
  close_ = Close.Subscribe([this] { Visible.SetValue(false); });
}

void UiPrestigeWindowModel::OnDestroy() {
  close_.Reset();
  Container().Detach(engine::Handle<UiPrestigeWindowModel>(this));
}

void UiPrestigeWindowModel::Show(const PrestigeWindowData& data) {
  // Data is set before Visible, so its subscribers have run on the new raise by the time the
  // window opens.
  Data.SetValue(data);
  Visible.SetValue(true);
}

}  // namespace modules::prestige
