/*
 * Applies the fade's alpha and its input blocking to a single image, and does nothing while no
 * image is set.
 */
#include "modules/screen_fade/screen_fade_view.h"

namespace modules::screen_fade {

void ScreenFadeView::SetFade(float value) {
  engine::Image* image = _image.Get();
  if (image == nullptr) return;
  engine::Color color = image->GetColor();
  color.a = value;
  image->SetColor(color);
}

void ScreenFadeView::SetRaycastTarget(bool status) {
  if (engine::Image* image = _image.Get()) image->SetRaycastTarget(status);
}

}  // namespace modules::screen_fade
