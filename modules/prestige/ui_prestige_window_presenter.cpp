/*
 * Passes each raise from the prestige window's model to its view, turning the two income
 * capacities into a growth percentage on the way. The subscription is made in OnStart and held in
 * data_ until OnDestroy.
 */
#include "modules/prestige/ui_prestige_window_presenter.h"

#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "modules/joystick/pointer_release.h"

namespace modules::prestige {

int UiPrestigeWindowPresenter::IncomePercent(const PrestigeWindowData& data) {
  const int before = data.PreviousIncomeData.capacity;
  if (before <= 0) return 0;  // no tier to compare with
  // In floats, step by step, as the window always counted: 800 to 900 is 12.5 and shows 12,
  // 200 to 227 comes to 13.5 and shows 14.
  const float ratio =
      static_cast<float>(data.CurrentIncomeData.capacity) / static_cast<float>(before);
  // A fall comes out negative: 1000 to 900 gives a ratio of 0.9, about 90 here, and so -10.
  const float scaled = ratio * 100.0f;
  const float percent = scaled - 100.0f;
  return static_cast<int>(std::nearbyint(percent));
}

void UiPrestigeWindowPresenter::OnStart() {
  if (UiPrestigeWindowModel* model = _model.Get()) {
    data_ = model->Data.Subscribe(
        [this](const std::optional<PrestigeWindowData>& data) { OnData(data); });
  }
}

void UiPrestigeWindowPresenter::OnDestroy() {
  data_.Reset();
}

void UiPrestigeWindowPresenter::OnData(const std::optional<PrestigeWindowData>& data) {
  // An empty value means no raise has been shown yet, so neither the view nor the pointer is
  // touched.
  if (!data) return;
  if (UiPrestigeWindowView* view = _view.Get()) {
    view->UpdateView(data->CurrentPrestigeLevel, IncomePercent(*data));
  }
  // Done for each raise, even when there is no view to fill.
  if (auto* pointer =
          core::dependency_management::KelLocator::Resolve<joystick::PointerRelease>(true).Get()) {
    pointer->ForcePointerUp();
  }
}

}  // namespace modules::prestige
