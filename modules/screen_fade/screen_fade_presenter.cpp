/*
 * Listens to the model's Fade between enable and disable and passes each value on to the view as
 * alpha and as input blocking.
 */
#include "modules/screen_fade/screen_fade_presenter.h"

#include <algorithm>

namespace modules::screen_fade {

void ScreenFadePresenter::OnEnable() {
  if (ScreenFadeModel* model = _screenFadeModel.Get()) {
    model->Fade.AddListener(this, &ScreenFadePresenter::OnFade);
  }
}

void ScreenFadePresenter::OnStart() {
  // Clears any fade still held by the model.
  if (ScreenFadeModel* model = _screenFadeModel.Get()) model->Fade.SetValue(0.0f);
}

void ScreenFadePresenter::OnDisable() {
  if (ScreenFadeModel* model = _screenFadeModel.Get()) {
    model->Fade.RemoveListener(this, &ScreenFadePresenter::OnFade);
  }
}

void ScreenFadePresenter::OnFade(const float& value) {
  ScreenFadeView* view = _screenFadeView.Get();
  if (view == nullptr) return;
  view->SetFade(std::clamp(value, 0.0f, 1.0f));
  // Any value above zero blocks input: 0.01 does, exactly 0 does not.
  view->SetRaycastTarget(value > 0.0f);
}

}  // namespace modules::screen_fade
