/*
 * Joins the button's model, its view and the overlay: Interactable flows from model to view, and
 * clicks flow from the view to StartCollectAnimation.
 */
#include "modules/new_level_ui/ui_collect_button_presenter.h"

#include "modules/new_level_ui/ui_new_level_animation.h"

namespace modules::new_level_ui {

void UiCollectButtonPresenter::OnStart() {
  animation_ = UiNewLevelAnimation::Container().Resolve(true);
  UiCollectButton* model = _model.Get();
  UiCollectButtonView* view = _view.Get();
  if (model == nullptr || view == nullptr) return;
  // The callback captures a handle and not the raw pointer, so a destroyed view reads as null.
  const engine::Handle<UiCollectButtonView> viewHandle = _view;
  interactable_ = model->Interactable.Subscribe([viewHandle](const bool& interactable) {
    if (UiCollectButtonView* v = viewHandle.Get()) v->SetInteractable(interactable);
  });
  clicked_ = view->Clicked.Subscribe([this] {
    // The overlay may be created after OnStart or replaced since, so a dead handle is looked up
    // again at click time.
    if (!animation_.Alive()) animation_ = UiNewLevelAnimation::Container().Resolve(true);
    if (UiNewLevelAnimation* animation = animation_.Get()) animation->StartCollectAnimation();
  });
}

void UiCollectButtonPresenter::OnDestroy() {
  clicked_.Reset();
  interactable_.Reset();
}

}  // namespace modules::new_level_ui
