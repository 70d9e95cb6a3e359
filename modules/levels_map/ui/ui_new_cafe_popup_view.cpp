/*
 * Passes venue data on to the widgets and widget clicks on to ButtonClicked, so the presenter does
 * not depend on the button itself.
 */
#include "modules/levels_map/ui/ui_new_cafe_popup_view.h"

namespace modules::levels_map::ui {

void UiNewCafePopupView::OnEnable() {
  if (new_level_ui::UiButton* button = _button.Get()) {
    // Assigning to click_ replaces the subscription held before.
    click_ = button->OnClick.Subscribe([this] { ButtonClicked.Emit(); });
  }
}

void UiNewCafePopupView::UpdateView(const std::string& title, const engine::Sprite& icon) {
  if (engine::TextLabel* label = _title.Get()) label->SetText(title);
  if (engine::Image* image = _icon.Get()) image->SetSprite(icon.name);
}

}  // namespace modules::levels_map::ui
