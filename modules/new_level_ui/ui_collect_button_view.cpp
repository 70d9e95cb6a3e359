/*
 * Passes the button's clicks on as Clicked and switches touches on the image. With the raycast
 * target off, a click does not land on that image.
 */
#include "modules/new_level_ui/ui_collect_button_view.h"

namespace modules::new_level_ui {

void UiCollectButtonView::OnCreate() {
  if (UiButton* button = _button.Get()) {
    click_ = button->OnClick.Subscribe([this] { Clicked.Emit(); });
  }
}

void UiCollectButtonView::OnDestroy() {
  click_.Reset();
}

void UiCollectButtonView::SetInteractable(bool interactable) {
  if (engine::Image* image = _image.Get()) image->SetRaycastTarget(interactable);
}

}  // namespace modules::new_level_ui
